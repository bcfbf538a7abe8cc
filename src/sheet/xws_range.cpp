/*
 * Implements Range over an area of one sheet of the control's workbook, shaped as plain cells,
 * whole rows or whole columns. Readers look at the first cell of the area or its row or column
 * format; writers apply to every cell or line in it. Style changes go through ChangeStyle, which
 * interns each changed style once; deleting lines checks merges before
 * Workbook::ApplyStructureEdit; Copy stores a bound area for PasteSpecial to resolve later. Row r
 * lives at ws.rows[r - 1].
 */
#include "sheet/xws_range.h"

#include <algorithm>
#include <unordered_map>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "sheet/a1.h"

namespace qrv::sheet {
namespace {

// Returned by ColumnWidth when the column has no width of its own.
constexpr double kDefaultColumnWidth = 8.43;
constexpr double kMaxColumnWidth = 255;

[[noreturn]] void Fail(const std::string& what) { throw Error(errnum::kApplicationDefined, what); }

// A boolean is kept in number, nonzero meaning TRUE; text and error cells keep their text in the
// workbook.
std::string ValueText(const Workbook& book, const Cell& cell) {
    switch (cell.kind) {
        case Cell::Kind::Number:
            return text::FormatNumber(cell.number);
        case Cell::Kind::Boolean:
            return cell.number != 0 ? "TRUE" : "FALSE";
        case Cell::Kind::Text:
        case Cell::Kind::Error:
            return std::string(book.Text(cell));
        case Cell::Kind::Empty:
            break;
    }
    return "";
}

void CheckTextLength(const std::string& s) {
    if (text::Len(s) > kMaxCellText) Fail("A cell holds at most 32,767 characters");
}

// Alignment names as the control spells them ("Left") and as the file does ("left").
std::string ControlAlignment(const std::string& stored, const char* when_unset) {
    if (stored.empty()) return when_unset;
    std::string s = stored;
    s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    return s;
}

std::string StoredAlignment(const std::string& name, std::initializer_list<const char*> allowed,
                            const char* unset) {
    // Matching ignores case and stores the allowed spelling with its first letter lowered, so
    // "CENTER" gives "center". The default name stores as empty; any other name fails.
    if (text::EqualsNoCase(name, unset)) return "";
    for (const char* a : allowed)
        if (text::EqualsNoCase(name, a)) {
            std::string s = a;
            s[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(s[0])));
            return s;
        }
    Fail("Unknown alignment: " + name);
}

}  // namespace

// Whole columns read the column format and whole rows the row format; for cells the first cell's
// style wins, then its row's, then its column's, and style 0 when none is set.
const CellStyle& XwsRange::FirstStyle() const {
    Worksheet& ws = sheet();
    std::int64_t row = area_.first.row, col = area_.first.col;
    std::uint32_t style = 0;
    if (shape_ == Shape::EntireCols) {
        if (const ColumnFormat* f = ws.FindColumn(col); f && f->style) style = *f->style;
    } else if (shape_ == Shape::EntireRows) {
        if (row <= static_cast<std::int64_t>(ws.rows.size()) && ws.rows[row - 1].format.style)
            style = *ws.rows[row - 1].format.style;
    } else if (const Cell* cell = ws.FindCell(row, col)) {
        style = cell->style;
    } else if (row <= static_cast<std::int64_t>(ws.rows.size()) && ws.rows[row - 1].format.style) {
        style = *ws.rows[row - 1].format.style;
    } else if (const ColumnFormat* f = ws.FindColumn(col); f && f->style) {
        style = *f->style;
    }
    return control_.book().styles.Get(style);
}

template <typename Change>
void XwsRange::ChangeStyle(Change change) {
    Workbook& book = control_.book();
    Worksheet& ws = sheet();
    // Each distinct old style is changed and interned once, so restyling 1,000 cells that share
    // two styles interns only two.
    std::unordered_map<std::uint32_t, std::uint32_t> changed;  // old style -> new style
    auto restyle = [&](std::uint32_t old) {
        auto [it, added] = changed.try_emplace(old, 0);
        if (added) {
            CellStyle s = book.styles.Get(old);
            change(s);
            it->second = book.styles.Intern(s);
        }
        return it->second;
    };
    const CellArea& a = area_;
    if (shape_ == Shape::Cells) {
        // CellAt creates missing cells, so every cell of the area ends with the new style, and the
        // used extent grows to cover them.
        for (std::int64_t r = a.first.row; r <= a.last.row; ++r)
            for (std::int64_t c = a.first.col; c <= a.last.col; ++c) {
                Cell& cell = ws.CellAt(r, c);
                cell.style = restyle(cell.style);
            }
        ws.max_row = std::max(ws.max_row, a.last.row);
        ws.max_col = std::max(ws.max_col, a.last.col);
        return;
    }
    if (shape_ == Shape::EntireCols) {
        // Whole columns change the column format and only the cells already present in those
        // columns.
        for (std::int64_t c = a.first.col; c <= a.last.col; ++c) {
            ColumnFormat& format = ws.ColumnAt(c);
            format.style = restyle(format.style.value_or(0));
            for (Row& row : ws.rows)
                if (c <= static_cast<std::int64_t>(row.cells.size()))
                    row.cells[c - 1].style = restyle(row.cells[c - 1].style);
        }
        return;
    }
    // Whole rows: missing rows up to the last are created, then each row format and every cell
    // already in the row is restyled.
    if (a.last.row > static_cast<std::int64_t>(ws.rows.size())) ws.rows.resize(a.last.row);
    for (std::int64_t r = a.first.row; r <= a.last.row; ++r) {
        Row& row = ws.rows[r - 1];
        row.format.style = restyle(row.format.style.value_or(0));
        for (Cell& cell : row.cells) cell.style = restyle(cell.style);
    }
}

std::string XwsRange::Formula() const {
    const Cell* cell = sheet().FindCell(area_.first.row, area_.first.col);
    if (!cell) return "";
    // A formula shows with a leading "="; a value shows as its text, so booleans read "TRUE" or
    // "FALSE".
    if (cell->formula) return "=" + control_.book().FormulaText(sheet_, *cell);
    return ValueText(control_.book(), *cell);
}

// Goes through SetCellValue, so a text not starting with "=" is stored as a value.
void XwsRange::SetFormula(const std::string& formula) { SetCellValue(Variant(formula)); }

Variant XwsRange::CellValue() const {
    const Cell* cell = sheet().FindCell(area_.first.row, area_.first.col);
    if (!cell) return Variant();
    // SetCellValue leaves formula cells of kind Empty, meaning no value has been computed yet.
    if (cell->formula && cell->kind == Cell::Kind::Empty) {
        // No computed value: the host form may supply one.
        Variant values(VariantArray(1, 1, 1, 1));
        // Without an event sink, the result is whatever a new 1×1 array holds at (1, 1).
        if (SpreadsheetEvents* events = control_.events())
            events->ValuesRequest(CellName(area_.first), Formula(), values);
        return values.AsArray().At(1, 1);
    }
    switch (cell->kind) {
        case Cell::Kind::Number:
            return Variant(cell->number);
        case Cell::Kind::Boolean:
            return Variant(cell->number != 0);
        case Cell::Kind::Text:
        case Cell::Kind::Error:
            return Variant(std::string(control_.book().Text(*cell)));
        case Cell::Kind::Empty:
            break;
    }
    return Variant();
}

void XwsRange::SetCellValue(const Variant& value) {
    if (shape_ != Shape::Cells) Fail("A value can only be written into cells");
    Workbook& book = control_.book();
    Worksheet& ws = sheet();
    // Work out the new content first, so that a bad value changes nothing.
    Cell::Kind kind = Cell::Kind::Empty;
    double number = 0;
    // Views into the Variant's string, used only while this call runs.
    std::string_view text, formula;
    bool quoted = false;
    switch (value.type()) {
        case Variant::Type::Empty:
        case Variant::Type::Null:
            break;
        case Variant::Type::Boolean:
            kind = Cell::Kind::Boolean;
            number = value.AsBool() ? 1 : 0;
            break;
        case Variant::Type::Long:
        case Variant::Type::Double:
            kind = Cell::Kind::Number;
            number = value.AsDouble();
            break;
        case Variant::Type::String: {
            const std::string& s = value.AsString();
            CheckTextLength(s);
            // A lone "=" is not a formula and falls through to the number parse or to text.
            if (s.size() > 1 && s[0] == '=') {
                if (static_cast<std::int64_t>(text::Len(s)) > kMaxFormulaText)
                    Fail("The formula is too long");
                formula = std::string_view(s).substr(1);
            } else if (!s.empty() && s[0] == '\'') {
                kind = Cell::Kind::Text;
                text = std::string_view(s).substr(1);
                quoted = true;
            } else if (auto parsed = text::ParseNumber(s)) {
                kind = Cell::Kind::Number;
                number = *parsed;
            } else if (!s.empty()) {
                kind = Cell::Kind::Text;
                text = s;
            }
            break;
        }
        default:
            throw Error(errnum::kTypeMismatch, "Type mismatch");
    }
    // Every cell of the area gets the same content; the workbook takes the formula text cell by
    // cell.
    for (std::int64_t r = area_.first.row; r <= area_.last.row; ++r)
        for (std::int64_t c = area_.first.col; c <= area_.last.col; ++c) {
            Cell& cell = ws.CellAt(r, c);
            cell.kind = kind;
            cell.number = number;
            if (kind == Cell::Kind::Text) book.SetText(cell, text);
            if (formula.empty())
                book.ClearFormula(sheet_, cell);
            else
                book.SetFormula(sheet_, cell, formula);
            // Only a cell whose quote prefix differs gets a new interned style, keeping its other
            // formatting.
            if (book.styles.Get(cell.style).quote_prefix != quoted) {
                CellStyle style = book.styles.Get(cell.style);
                style.quote_prefix = quoted;
                cell.style = book.styles.Intern(style);
            }
        }
    ws.max_row = std::max(ws.max_row, area_.last.row);
    ws.max_col = std::max(ws.max_col, area_.last.col);
}

Variant XwsRange::HasFormula() const {
    const Worksheet& ws = sheet();
    std::int64_t with = 0, cells = 0;
    // Whole columns scan the rows that exist and whole rows the cells each row holds; cells never
    // written are not counted.
    std::int64_t last_row =
        shape_ == Shape::EntireCols ? static_cast<std::int64_t>(ws.rows.size()) : area_.last.row;
    for (std::int64_t r = area_.first.row; r <= last_row; ++r) {
        if (r > static_cast<std::int64_t>(ws.rows.size())) break;
        const Row& row = ws.rows[r - 1];
        std::int64_t last_col = shape_ == Shape::EntireRows
                                    ? static_cast<std::int64_t>(row.cells.size())
                                    : area_.last.col;
        for (std::int64_t c = area_.first.col;
             c <= last_col && c <= static_cast<std::int64_t>(row.cells.size()); ++c) {
            ++cells;
            if (row.cells[c - 1].formula) ++with;
        }
    }
    // Only a plain-cells area has a cell count; for whole lines it is -1, so they give false or
    // Null. Example: a 2×2 area with three stored cells, all formulas, gives with = cells = 3 but
    // area_cells = 4, so Null.
    std::int64_t area_cells = shape_ == Shape::Cells ? (area_.last.row - area_.first.row + 1) *
                                                           (area_.last.col - area_.first.col + 1)
                                                     : -1;
    if (with == 0) return Variant(false);
    if (with == cells && with == area_cells) return Variant(true);
    return Variant::Null();
}

std::string XwsRange::NumberFormat() const { return FirstStyle().number_format; }

void XwsRange::SetNumberFormat(const std::string& format) {
    if (format.empty() || text::Len(format) > 255) Fail("Not a valid number format");
    ChangeStyle([&](CellStyle& s) { s.number_format = format; });
}

std::string XwsRange::HorizontalAlignment() const {
    return ControlAlignment(FirstStyle().horizontal, "General");
}

void XwsRange::SetHorizontalAlignment(const std::string& alignment) {
    std::string stored = StoredAlignment(
        alignment,
        {"Left", "Center", "Right", "Justify", "Fill", "Distributed", "CenterContinuous"},
        "General");
    ChangeStyle([&](CellStyle& s) { s.horizontal = stored; });
}

std::string XwsRange::VerticalAlignment() const {
    return ControlAlignment(FirstStyle().vertical, "Bottom");
}

void XwsRange::SetVerticalAlignment(const std::string& alignment) {
    std::string stored =
        StoredAlignment(alignment, {"Top", "Center", "Justify", "Distributed"}, "Bottom");
    ChangeStyle([&](CellStyle& s) { s.vertical = stored; });
}

Variant XwsRange::ColumnWidth() const {
    // For whole rows, column 1 stands for all columns.
    std::int64_t col = shape_ == Shape::EntireRows ? 1 : area_.first.col;
    const ColumnFormat* format = sheet().FindColumn(col);
    // A width of 0 or less counts as unset.
    return Variant(format && format->width > 0 ? format->width : kDefaultColumnWidth);
}

void XwsRange::SetColumnWidth(const Variant& width) {
    double w = width.ToDouble();
    // Written as a negated range test so that NaN is rejected too.
    if (!(w >= 0 && w <= kMaxColumnWidth)) Fail("A column width lies between 0 and 255");
    std::int64_t first = shape_ == Shape::EntireRows ? 1 : area_.first.col;
    // Whole rows set the width of every column of the sheet through ColumnAt.
    std::int64_t last = shape_ == Shape::EntireRows ? kMaxCols : area_.last.col;
    for (std::int64_t c = first; c <= last; ++c) {
        ColumnFormat& format = sheet().ColumnAt(c);
        format.width = w;
        format.custom_width = true;
    }
}

std::unique_ptr<Range> XwsRange::EntireColumn() const {
    CellArea cols{{1, area_.first.col}, {kMaxRows, area_.last.col}};
    // The columns of whole rows are all columns, so the result covers the whole sheet.
    if (shape_ == Shape::EntireRows) cols = {{1, 1}, {kMaxRows, kMaxCols}};
    return std::make_unique<XwsRange>(control_, sheet_, Shape::EntireCols, cols);
}

std::unique_ptr<Range> XwsRange::EntireRow() const {
    CellArea rows{{area_.first.row, 1}, {area_.last.row, kMaxCols}};
    if (shape_ == Shape::EntireCols) rows = {{1, 1}, {kMaxRows, kMaxCols}};
    return std::make_unique<XwsRange>(control_, sheet_, Shape::EntireRows, rows);
}

void XwsRange::EditLines(bool insert) {
    if (shape_ == Shape::Cells) Fail("Only whole rows or columns can be inserted");
    bool rows = shape_ == Shape::EntireRows;
    StructureEdit edit;
    edit.sheet = sheet_;
    edit.axis = rows ? Axis::Rows : Axis::Cols;
    edit.position = rows ? area_.first.row : area_.first.col;
    // Example: rows 3 to 5 give position 3 and count 3.
    edit.count = (rows ? area_.last.row : area_.last.col) - edit.position + 1;
    edit.insert = insert;
    if (!insert) AskBeforeCuttingMerges(edit);
    control_.book().ApplyStructureEdit(edit);
}

void XwsRange::AskBeforeCuttingMerges(const StructureEdit& edit) {
    Workbook& book = control_.book();
    for (const BoundArea& merge : sheet().merges) {
        auto area = merge.Resolve(book, sheet_);
        if (!area) continue;
        // Resolve gives first row, first column, last row, last column; the pair on the edited
        // axis is taken.
        std::int64_t first = edit.axis == Axis::Rows ? (*area)[0] : (*area)[1];
        std::int64_t last = edit.axis == Axis::Rows ? (*area)[2] : (*area)[3];
        std::int64_t del_last = edit.position + edit.count - 1;
        // A merge partly inside the deleted lines would be cut: deleting rows 3 to 4 touches a
        // merge over rows 4 to 6 without containing it, so the host is asked. A merge wholly
        // inside goes with the lines.
        bool touches = first <= del_last && last >= edit.position;
        bool inside = first >= edit.position && last <= del_last;
        if (!touches || inside) continue;
        Variant answer(false);
        if (SpreadsheetEvents* events = control_.events()) {
            std::string name = AreaName({{(*area)[0], (*area)[1]}, {(*area)[2], (*area)[3]}});
            events->Notify("Query", "CrashMerge", Variant(), Variant(name), Variant(), answer);
        } else {
            // With no event sink the deletion goes ahead.
            answer = Variant(true);
        }
        // Only a Boolean true lets it proceed; any other answer refuses.
        if (answer.type() != Variant::Type::Boolean || !answer.AsBool())
            Fail("Cannot delete part of a merged cell");
        // Only the first merge that would be cut is asked about.
        return;
    }
}

// Both arguments are ignored; plain cells cannot be inserted.
void XwsRange::Insert(const Variant&, const Variant&) { EditLines(true); }

void XwsRange::Delete(const Variant&) {
    if (shape_ != Shape::Cells) return EditLines(false);
    // Cells that are not whole lines are emptied in place; nothing moves, so
    // no reference elsewhere changes meaning.
    Worksheet& ws = sheet();
    for (std::int64_t r = area_.first.row; r <= area_.last.row; ++r)
        for (std::int64_t c = area_.first.col; c <= area_.last.col; ++c)
            if (ws.FindCell(r, c)) ws.CellAt(r, c) = Cell{};
}

void XwsRange::Copy() {
    XwsControl::Clipboard clip;
    clip.sheet = sheet_;
    // Unlike area_, a bound area follows later inserts and deletes until PasteSpecial resolves it;
    // this replaces any earlier copy.
    clip.area = BoundArea::Bind(control_.book(), sheet_, area_.first.row, area_.first.col,
                                area_.last.row, area_.last.col);
    clip.entire_rows = shape_ == Shape::EntireRows;
    clip.entire_cols = shape_ == Shape::EntireCols;
    control_.clipboard() = clip;
}

void XwsRange::PasteSpecial(const std::string& paste) {
    if (!text::EqualsNoCase(paste, "PasteFormats")) Fail("Only formats can be pasted: " + paste);
    auto& clip = control_.clipboard();
    if (!clip) Fail("Nothing has been copied");
    auto source = clip->area.Resolve(control_.book(), clip->sheet);
    // Resolve gives nothing once the copied area has been deleted since Copy.
    if (!source) Fail("The copied cells no longer exist");
    PasteFormats(*clip, *source);
}

void XwsRange::PasteFormats(const XwsControl::Clipboard& clip,
                            const std::array<std::int64_t, 4>& source) {
    Workbook& book = control_.book();
    const Worksheet& from = *book.sheets[clip.sheet];
    Worksheet& to = sheet();
    // A missing source cell pastes as style 0, so it clears the format of an existing destination
    // cell.
    auto style_at = [&](std::int64_t r, std::int64_t c) -> std::uint32_t {
        const Cell* cell = from.FindCell(r, c);
        return cell ? cell->style : 0;
    };
    // Read everything first: the source and the destination may overlap.
    struct Paste {
        std::int64_t row, col;
        std::uint32_t style;
    };
    std::vector<Paste> cells;
    auto [r1, c1, r2, c2] = source;
    // The offset moves the source's top-left onto the destination's top-left.
    std::int64_t dr = area_.first.row - r1, dc = area_.first.col - c1;
    if (clip.entire_cols) {
        dr = 0;
        std::vector<std::pair<std::int64_t, ColumnFormat>> columns;
        for (std::int64_t c = c1; c <= c2 && c + dc <= kMaxCols; ++c) {
            const ColumnFormat* f = from.FindColumn(c);
            columns.emplace_back(c + dc, f ? *f : ColumnFormat{});
            // Rows are scanned up to the longer of the two sheets, and a cell is taken when it
            // exists on either side.
            std::int64_t rows = std::max(from.rows.size(), to.rows.size());
            for (std::int64_t r = 1; r <= rows; ++r)
                if (from.FindCell(r, c) || to.FindCell(r, c + dc))
                    cells.push_back({r, c + dc, style_at(r, c)});
        }
        // Written only after every source column is read, since from and to may be the same sheet.
        for (auto& [c, format] : columns) to.ColumnAt(c) = format;
    } else if (clip.entire_rows) {
        dc = 0;
        std::vector<std::pair<std::int64_t, RowFormat>> rows;
        // Rows past the sheet's last row are dropped; a source row that does not exist pastes as
        // an empty format.
        for (std::int64_t r = r1; r <= r2 && r + dr <= kMaxRows; ++r) {
            rows.emplace_back(r + dr, r <= static_cast<std::int64_t>(from.rows.size())
                                          ? from.rows[r - 1].format
                                          : RowFormat{});
            std::int64_t cols = 0;
            if (r <= static_cast<std::int64_t>(from.rows.size()))
                cols = from.rows[r - 1].cells.size();
            if (r + dr <= static_cast<std::int64_t>(to.rows.size()))
                cols = std::max<std::int64_t>(cols, to.rows[r + dr - 1].cells.size());
            // Each pasted row covers the longer of its source and destination cell counts.
            for (std::int64_t c = 1; c <= cols; ++c) cells.push_back({r + dr, c, style_at(r, c)});
        }
        for (auto& [r, format] : rows) {
            if (r > static_cast<std::int64_t>(to.rows.size())) to.rows.resize(r);
            to.rows[r - 1].format = format;
        }
    } else {
        std::int64_t h = r2 - r1 + 1, w = c2 - c1 + 1;
        std::int64_t th = area_.last.row - area_.first.row + 1,
                     tw = area_.last.col - area_.first.col + 1;
        // A destination that is a whole multiple of the source is tiled with it.
        std::int64_t down = (th % h == 0) ? th / h : 1, across = (tw % w == 0) ? tw / w : 1;
        // Example: a 2-row source into a 6-row destination pastes 3 times down; into 5 rows it
        // pastes once, at the source's size.
        for (std::int64_t i = 0; i < down; ++i)
            for (std::int64_t j = 0; j < across; ++j)
                for (std::int64_t r = r1; r <= r2; ++r)
                    for (std::int64_t c = c1; c <= c2; ++c) {
                        std::int64_t tr = r + dr + i * h, tc = c + dc + j * w;
                        // Cells falling past the sheet's last row or column are dropped.
                        if (tr <= kMaxRows && tc <= kMaxCols)
                            cells.push_back({tr, tc, style_at(r, c)});
                    }
    }
    for (const Paste& p : cells) {
        // CellAt creates destination cells as needed, and the used extent grows to include them.
        to.CellAt(p.row, p.col).style = p.style;
        to.max_row = std::max(to.max_row, p.row);
        to.max_col = std::max(to.max_col, p.col);
    }
}

}  // namespace qrv::sheet
