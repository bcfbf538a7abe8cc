/*
 * Wraps an XmlCapture that records a kept <worksheet> child as raw text, and alongside it watches
 * the kinds in kKinds. Each part carrying an area list becomes a PositionedPart holding its byte
 * span in the capture, the span of its list value, one BoundArea per area, and the spans and text
 * of its formula elements. Depths come from the capture: StartElement reads the depth before
 * forwarding to it, while EndElement reads the depth first but closes a part only after
 * forwarding. An unreadable list or markup inside a formula sets broken_, and Take then keeps only
 * the text.
 */
#include "sheet/xlsx_kept_element.h"

#include <memory>

#include "sheet/xml_reader.h"

namespace qrv::sheet {

struct PositionedKind {
    std::string_view element;           // the child of <worksheet>
    std::string_view part;              // the element naming areas: itself or its children
    std::string_view attribute;         // the part's area list
    // Unused slots are empty; StartElement never matches them because it requires a non-empty
    // local name.
    std::string_view formulas[2] = {};  // elements inside the part holding formulas
};

namespace {

// When element and part names match, the kept element is itself the part at depth 0; otherwise
// each direct child with the part's name is one, as each <dataValidation> is.
constexpr PositionedKind kKinds[] = {
    {"conditionalFormatting", "conditionalFormatting", "sqref", {"formula", ""}},
    {"dataValidations", "dataValidation", "sqref", {"formula1", "formula2"}},
    {"hyperlinks", "hyperlink", "ref"},
    {"autoFilter", "autoFilter", "ref"},
};

const PositionedKind* FindKind(std::string_view local_name) {
    for (const PositionedKind& kind : kKinds)
        if (kind.element == local_name) return &kind;
    return nullptr;
}

}  // namespace

// Repeated or trailing blanks give empty tokens, which are skipped, so "A1  B2 " yields two areas.
// A list of blanks only yields none and so nullopt.
std::optional<std::vector<CellArea>> ParseAreaList(std::string_view list) {
    std::vector<CellArea> areas;
    while (!list.empty()) {
        std::size_t space = list.find(' ');
        std::string_view token = list.substr(0, space);
        if (!token.empty()) {
            std::optional<CellArea> area = ParseAreaName(token);
            if (!area) return std::nullopt;
            areas.push_back(*area);
        }
        list = space == std::string_view::npos ? std::string_view() : list.substr(space + 1);
    }
    if (areas.empty()) return std::nullopt;
    return areas;
}

KeptElementCapture::KeptElementCapture(
    const std::vector<std::pair<std::string, std::string>>& inherited, const Geometry& geometry,
    int sheet, std::string_view local_name)
    : capture_(inherited),
      geometry_(geometry),
      sheet_(sheet),
      name_(local_name),
      kind_(FindKind(local_name)) {}

void KeptElementCapture::StartElement(std::string_view name, const XmlAttributes& attributes) {
    int depth = capture_.depth();  // 0: the kept element itself
    std::string_view local = LocalName(name);
    bool bindable = kind_ && !broken_;
    int part_depth = kind_ && kind_->element == kind_->part ? 0 : 1;
    // Requiring !part_ stops an element nested inside an open part from starting a second part.
    bool is_part = bindable && !part_ && depth == part_depth && local == kind_->part;
    // Asks the capture to record where one attribute value lies: the area list on a part, or
    // "count" on the kept element itself.
    std::string_view tracked = is_part ? kind_->attribute : (bindable && depth == 0 ? "count" : "");
    capture_.StartElement(name, attributes, tracked);
    if (!bindable) return;
    if (in_formula_) {
        broken_ = true;  // a formula element holds text only
    } else if (is_part) {
        StartPart(attributes, depth);
    } else if (depth == 0) {
        // Keeps the offset and length of the count value when the kept element has one.
        if (const auto& value = capture_.tracked_value()) count_ = {value->first, value->second};
    } else if (part_ && !local.empty() &&
               (local == kind_->formulas[0] || local == kind_->formulas[1])) {
        // Only text directly inside this element (depth formula_depth_ + 1) is gathered; a child
        // element marks the whole capture broken.
        in_formula_ = true;
        formula_depth_ = depth;
        formula_at_.reset();
        formula_text_.clear();
    }
}

void KeptElementCapture::StartPart(const XmlAttributes& attributes, int depth) {
    const char* value = attributes.Find(kind_->attribute);
    std::optional<std::vector<CellArea>> areas;
    if (value) areas = ParseAreaList(value);
    const auto& span = capture_.tracked_value();
    // One part without a readable list, or without a recorded value span, leaves the whole element
    // unbound.
    if (!areas || !span) {
        broken_ = true;
        return;
    }
    part_.emplace();
    part_->element.offset = capture_.started_at();
    part_->areas = {span->first, span->second};
    part_depth_ = depth;
    for (const CellArea& a : *areas)
        part_->bound.push_back(
            BoundArea::Bind(geometry_, sheet_, a.first.row, a.first.col, a.last.row, a.last.col));
}

void KeptElementCapture::Text(std::string_view text) {
    if (in_formula_ && !broken_ && capture_.depth() == formula_depth_ + 1) {
        // The first text piece fixes where the formula text starts in the captured output; later
        // pieces only extend formula_text_.
        if (!formula_at_) formula_at_ = capture_.ContentStart();
        formula_text_ += text;
    }
    capture_.Text(text);
}

void KeptElementCapture::EndElement(std::string_view name) {
    int depth = capture_.depth() - 1;  // of the element ending
    // The formula span ends at the capture's size before capture_.EndElement appends the closing
    // tag, so it covers the text alone.
    if (in_formula_ && depth == formula_depth_) {
        in_formula_ = false;
        // An empty formula element has nothing that moves.
        if (formula_at_ && !broken_)
            part_->formulas.push_back({{*formula_at_, capture_.size() - *formula_at_},
                                       std::make_unique<Formula>(std::move(formula_text_), 0)});
    }
    capture_.EndElement(name);
    // Runs after the capture has written the closing tag, so the part's length includes it.
    if (part_ && depth == part_depth_) {
        part_->element.length = capture_.size() - part_->element.offset;
        parts_.push_back(std::move(*part_));
        part_.reset();
    }
}

RawElement KeptElementCapture::Take() {
    // A broken element keeps its captured text but no parts and no count, so nothing in it follows
    // inserts or deletes.
    RawElement element{std::move(name_), capture_.Take(), {}, {}};
    if (!broken_) {
        element.positioned = std::move(parts_);
        element.count = count_;
    }
    return element;
}

}  // namespace qrv::sheet
