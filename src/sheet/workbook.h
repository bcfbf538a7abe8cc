// The in-memory workbook: sheets of cells, styles, defined names, merged
// ranges, column and row formats, and the package parts carried through
// unchanged. The .xlsx reader fills it; the writer reads it; the control
// (xws_control.h) edits it on behalf of the tools.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/cell_store.h"
#include "sheet/formula.h"
#include "sheet/limits.h"
#include "sheet/line_sequence.h"
#include "sheet/style.h"

namespace qrv::sheet {

// A cell in 16 bytes. Its text and formula live in the workbook's string
// pool and the sheet's formula store; the workbook reads and sets them
// (Workbook::Text, SetText, FormulaText, SetFormula).
struct Cell {
    enum class Kind : std::uint8_t { Empty, Number, Text, Boolean, Error };
    // The value; for a formula cell its cached result (Empty: none, the
    // spreadsheet that opens the file computes it).
    Kind kind : 8 = Kind::Empty;
    std::uint32_t style : 24 = 0;  // below kMaxStyles
    std::uint32_t formula = 0;     // 1 + its index in the sheet's formulas; 0: none
    union {
        double number = 0;   // Number; Boolean as 0 or 1
        std::uint32_t text;  // Text, and Error as its code ("#N/A"): an id in the strings
    };

    bool IsBlank() const { return kind == Kind::Empty && formula == 0 && style == 0; }
};
static_assert(sizeof(Cell) == 16);

struct RowFormat {
    double height = 0;  // points; 0: the default height
    bool custom_height = false;
    bool hidden = false;
    std::optional<std::uint32_t> style;  // a style set on the whole row
    std::string other_attributes;        // further <row> attributes ("outlineLevel=1")
    bool IsDefault() const {
        return height == 0 && !custom_height && !hidden && !style && other_attributes.empty();
    }
};

struct Row {
    RowFormat format;
    std::vector<Cell> cells;  // cells[c - 1] is column c; trailing blanks may be absent
};

struct ColumnFormat {
    double width = 0;  // characters; 0: the default width
    bool custom_width = false;
    bool hidden = false;
    std::optional<std::uint32_t> style;
    std::string other_attributes;  // further <col> attributes ("outlineLevel=1")
    bool IsDefault() const {
        return width == 0 && !custom_width && !hidden && !style && other_attributes.empty();
    }
    bool operator==(const ColumnFormat&) const = default;
};

// A relationship of a package part. `target` is a package path without the
// leading "/" for a part inside the package, or the URI as written for an
// external target (a hyperlink's address).
struct Relationship {
    std::string type;
    std::string target;
    bool external = false;
    bool operator==(const Relationship&) const = default;
};
using Relationships = std::map<std::string, Relationship>;  // by id

// A span of an XML text: [offset, offset + length).
struct TextSpan {
    std::size_t offset = 0;
    std::size_t length = 0;
};

// A formula inside a kept element (a conditional format's or a data
// validation's), at `span` of its XML text as escaped there.
struct PositionedFormula {
    TextSpan span;
    std::unique_ptr<Formula> formula;  // its home sheet is the element's sheet
};

// A piece of a kept element that names cell areas: the element itself or one
// of its children (a data validation, a hyperlink). Its areas follow inserts
// and deletes; the piece goes away when none is left.
struct PositionedPart {
    TextSpan element;  // the whole piece
    TextSpan areas;    // the value of its area list attribute ("sqref", "ref")
    std::vector<BoundArea> bound;
    std::vector<PositionedFormula> formulas;
};

// An XML element of a sheet that the model does not interpret (sheet views,
// page set-up, conditional formats, ...), kept as read and written back in
// its place. Conditional formats, data validations, hyperlinks and the auto
// filter carry their positioned parts: their areas and formulas follow
// inserts and deletes, everything else stays as read.
struct RawElement {
    std::string name;  // the element's local name, for ordering
    std::string xml;   // the element as it was read, less the parts deleted since
    std::vector<PositionedPart> positioned;  // in the order of the text
    TextSpan count;                          // the value of a "count" of the parts, or empty

    // Adjusts the positioned parts for a deletion (call before the lines go):
    // areas shrink or vanish, formulas get #REF!, a part with no area left is
    // cut from the text. False when the element had parts and none is left.
    bool PrepareDelete(const Geometry& geometry, int sheet, const StructureEdit& edit);
    // The XML with the areas and formulas at the workbook's current
    // structure; "" when no part has an area left on the sheet.
    std::string Render(const Geometry& geometry, int sheet) const;
};

class Worksheet {
  public:
    Worksheet(std::string name, int index)
        : name_(std::move(name)), index_(index), rows_lines_(kMaxRows), col_lines_(kMaxCols) {}

    const std::string& name() const { return name_; }
    int index() const { return index_; }  // 0-based position in the workbook

    // The sheet's grid size as the control reports it (MaxRow, MaxCol).
    std::int64_t max_row = 1;
    std::int64_t max_col = 1;
    std::string state;  // "" (visible), "hidden", "veryHidden"

    std::vector<Row> rows;  // rows[r - 1] is row r; trailing empty rows may be absent
    FormulaStore formulas;  // the formulas of the cells
    std::vector<ColumnFormat>
        columns;  // columns[c - 1] is column c; trailing defaults may be absent
    std::vector<BoundArea> merges;
    std::vector<RawElement> raw_elements;
    // Relationships of the sheet part that the model carries through
    // (drawings, printer settings, ...), by id.
    Relationships relationships;
    // Extra parts the sheet's relationships point to: package path -> bytes.
    std::map<std::string, std::string> related_parts;

    const Cell* FindCell(std::int64_t row, std::int64_t col) const;
    // The cell, created (with its row) when absent.
    Cell& CellAt(std::int64_t row, std::int64_t col);
    const ColumnFormat* FindColumn(std::int64_t col) const;
    ColumnFormat& ColumnAt(std::int64_t col);
    // Last row and column that hold a cell that is not blank.
    std::int64_t LastUsedRow() const;
    std::int64_t LastUsedCol() const;

    const LineSequence& row_lines() const { return rows_lines_; }
    const LineSequence& col_lines() const { return col_lines_; }
    LineSequence& row_lines() { return rows_lines_; }
    LineSequence& col_lines() { return col_lines_; }

  private:
    std::string name_;
    int index_;
    LineSequence rows_lines_;
    LineSequence col_lines_;
};

struct DefinedName {
    std::string name;
    int local_sheet = -1;            // 0-based sheet index, or -1 for the workbook
    std::unique_ptr<Formula> value;  // the stored text without the leading "="
    bool hidden = false;             // a hidden name is protected against writes
    std::string other_attributes;    // further attributes ("comment=...")
};

class Workbook : public Geometry {
  public:
    Workbook() = default;
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    std::vector<std::unique_ptr<Worksheet>> sheets;
    std::vector<DefinedName> names;
    StyleTable styles;
    // Package parts carried through unchanged: path -> bytes.
    std::map<std::string, std::string> passthrough_parts;
    // Content types of the parts carried through (here and in the sheets'
    // related_parts): path -> type.
    std::map<std::string, std::string> part_types;
    // Relationships of the package and of the workbook part that point at
    // parts carried through (document properties, theme, ...), by id.
    Relationships package_relationships;
    Relationships workbook_relationships;
    // Raw XML of the style parts the model does not interpret (fonts, fills,
    // borders, cell style formats, named styles, differential formats...).
    std::map<std::string, std::string> raw_styles;
    // Raw XML of workbook.xml elements the model does not interpret.
    std::vector<RawElement> raw_workbook_elements;
    // The cached values of the formulas are current (the workbook has been
    // calculated): the written package does not ask its reader to recalculate.
    bool calculated = false;

    // The texts of cells and the formulas held as text.
    StringPool strings;

    Worksheet& AddSheet(std::string name);

    // The text of a Text or Error cell; "" for other kinds.
    std::string_view Text(const Cell& cell) const {
        bool has_text = cell.kind == Cell::Kind::Text || cell.kind == Cell::Kind::Error;
        return has_text ? strings.View(cell.text) : std::string_view();
    }
    // Makes the cell's value a text (or an error code).
    void SetText(Cell& cell, std::string_view text, Cell::Kind kind = Cell::Kind::Text) {
        cell.kind = kind;
        cell.text = strings.Intern(text);
    }

    // Geometry
    const LineSequence& Rows(int sheet) const override { return sheets[sheet]->row_lines(); }
    const LineSequence& Cols(int sheet) const override { return sheets[sheet]->col_lines(); }
    int FindSheet(const std::string& name) const override;
    std::uint64_t StructureVersion() const override { return structure_version_; }

    // A formula for a defined name of `home_sheet`, bound when it has to be.
    std::unique_ptr<Formula> MakeFormula(std::string text, int home_sheet) const;
    // Gives a cell of `sheet` the formula `text` (without "="), in place of
    // any it had. `attributes` are those of an array or data-table formula.
    void SetFormula(int sheet, Cell& cell, std::string_view text, std::string attributes = {});
    void ClearFormula(int sheet, Cell& cell);
    // The current text of a cell's formula (without "="); "" for none.
    std::string FormulaText(int sheet, const Cell& cell) const;
    // The attributes of a cell's array or data-table formula; "" for others.
    std::string_view FormulaAttributes(int sheet, const Cell& cell) const;
    std::string NameText(const DefinedName& name) const;

    // Inserts or deletes whole rows or columns of one sheet. Every reference,
    // defined name, merged range, row and column format, and the positioned
    // parts of kept elements follow. Raises
    // qrv::Error, changing nothing, when an insert would push cells that are
    // not blank off the sheet.
    void ApplyStructureEdit(const StructureEdit& edit);

  private:
    void CheckInsertFits(const StructureEdit& edit) const;
    void PrepareDelete(const StructureEdit& edit);
    void MoveLines(const StructureEdit& edit);
    // Frees the formulas of the cells an edit is about to remove.
    void ReleaseRemovedFormulas(const StructureEdit& edit);

    std::uint64_t structure_version_ = 0;
};

}  // namespace qrv::sheet
