// Captures a child of <worksheet> that the model keeps as read, binding the
// parts of it that name cell areas so that they follow inserts and deletes:
// conditional formats ("sqref", and their rules' <formula>s), data
// validations ("sqref", <formula1>, <formula2>), hyperlinks ("ref") and the
// auto filter ("ref"). An element with an area list that cannot be read, or
// with a formula element that holds more than text, is kept as read with
// nothing bound.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sheet/a1.h"
#include "sheet/workbook.h"
#include "sheet/xml_stream.h"

namespace qrv::sheet {

struct PositionedKind;  // which elements of a kind name areas, and where

class KeptElementCapture {
  public:
    // `inherited` as for XmlCapture; `local_name` is the element's name
    // without prefix; areas are bound on `sheet` of `geometry`.
    KeptElementCapture(const std::vector<std::pair<std::string, std::string>>& inherited,
                       const Geometry& geometry, int sheet, std::string_view local_name);

    void StartElement(std::string_view name, const XmlAttributes& attributes);
    void EndElement(std::string_view name);
    void Text(std::string_view text);
    // Nesting depth of the element being captured (0: it has ended).
    int depth() const { return capture_.depth(); }
    RawElement Take();

  private:
    void StartPart(const XmlAttributes& attributes, int depth);

    XmlCapture capture_;
    const Geometry& geometry_;
    int sheet_;
    std::string name_;
    const PositionedKind* kind_;  // nullptr: nothing in it is bound
    bool broken_ = false;
    TextSpan count_;
    std::vector<PositionedPart> parts_;
    std::optional<PositionedPart> part_;  // the part being read
    int part_depth_ = 0;
    bool in_formula_ = false;
    int formula_depth_ = 0;
    std::optional<std::size_t> formula_at_;  // where its text begins
    std::string formula_text_;
};

// The areas of a space-separated list ("A1:B2 D4"); nullopt when one is
// malformed or the list is empty.
std::optional<std::vector<CellArea>> ParseAreaList(std::string_view list);

}  // namespace qrv::sheet
