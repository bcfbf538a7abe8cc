// Formula: a formula text whose references follow inserted and deleted lines.
//
// The text is kept as written (without the leading "="). Its references are
// bound to line ids (see LineSequence) the first time a structural edit
// needs them, and the text is re-rendered only when the structure changed
// since it was last rendered, by splicing each reference's new spelling into
// the old text: everything else keeps its spelling and spacing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sheet/formula_lexer.h"
#include "sheet/line_sequence.h"

namespace qrv::sheet {

// The line sequences of every sheet, and the lookup of a sheet by name.
class Geometry {
  public:
    virtual ~Geometry() = default;
    virtual const LineSequence& Rows(int sheet) const = 0;
    virtual const LineSequence& Cols(int sheet) const = 0;
    // Index of the sheet with this name (without regard to case), or -1.
    virtual int FindSheet(const std::string& name) const = 0;
    // Increases with every insert or delete of lines anywhere in the workbook.
    virtual std::uint64_t StructureVersion() const = 0;
};

enum class Axis : std::uint8_t { Rows, Cols };

// One insert or delete of whole rows or columns: the one value every edit of
// the grid is described by.
struct StructureEdit {
    int sheet = 0;
    Axis axis = Axis::Rows;
    std::int64_t position = 1;  // first line inserted or deleted
    std::int64_t count = 1;
    bool insert = true;
};

struct BoundEnd {
    LineId row = 0;  // 0 when the reference has no row (whole columns)
    LineId col = 0;  // 0 when it has no column (whole rows)
    bool abs_row = false;
    bool abs_col = false;
};

struct BoundRef {
    std::size_t offset = 0;  // span in the current text
    std::size_t length = 0;
    std::string prefix;  // the sheet prefix as written ("Sheet2!", "'My Sheet'!"), or ""
    int sheet = -1;      // the sheet it points into
    RefKind kind = RefKind::Cell;
    bool invalid = false;  // became #REF! through a deletion
    BoundEnd first, last;
};

class Formula {
  public:
    // `text` without the leading "=", valid at structure version `version`.
    Formula(std::string text, std::uint64_t version) : text_(std::move(text)), version_(version) {}

    // The text at the workbook's current structure. `home_sheet` is the sheet
    // unqualified references point into (-1: none, they are left alone).
    const std::string& Text(const Geometry& geometry, int home_sheet);
    // The text as last rendered, without bringing it up to date.
    const std::string& raw_text() const { return text_; }
    // Further attributes a file gave an array or data-table formula, kept as
    // read ("t=array;ref=A1:A3"); empty for a plain formula.
    const std::string& attributes() const { return attributes_; }
    void set_attributes(std::string attributes) { attributes_ = std::move(attributes); }
    bool bound() const { return bound_; }
    // Binds the references to line ids. A formula written after the first
    // structural edit must be bound at once, while its text is current; one
    // read from a file may wait, its positions being the original ones.
    void EnsureBound(const Geometry& geometry, int home_sheet) {
        if (!bound_) Bind(geometry, home_sheet);
    }

    // Adjusts the references that point into lines being deleted: a cell
    // reference becomes #REF!, an area shrinks to what is left, or becomes
    // #REF! when nothing is left. Call before the lines are removed.
    void PrepareDelete(const Geometry& geometry, int home_sheet, const StructureEdit& edit);

  private:
    void Bind(const Geometry& geometry, int home_sheet);
    void Render(const Geometry& geometry);

    std::string text_;
    std::string attributes_;
    std::uint64_t version_;
    bool bound_ = false;
    std::vector<BoundRef> refs_;
};

// An area of cells that follows inserted and deleted lines: merged ranges and
// other position-bearing parts of a sheet.
struct BoundArea {
    BoundEnd first, last;
    // Binds an area of current positions of `sheet`.
    static BoundArea Bind(const Geometry& geometry, int sheet, std::int64_t row1, std::int64_t col1,
                          std::int64_t row2, std::int64_t col2);
    // Current positions (row1, col1, row2, col2), or nullopt when deleted.
    std::optional<std::array<std::int64_t, 4>> Resolve(const Geometry& geometry, int sheet) const;
    // Shrinks for a deletion as an area reference does; false when nothing is left.
    bool PrepareDelete(const Geometry& geometry, int sheet, const StructureEdit& edit);
};

}  // namespace qrv::sheet
