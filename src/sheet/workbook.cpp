/*
 * Holds the sheet grid, formula storage and row and column edits. Cells sit at `rows[r -
 * 1].cells[c - 1]`, and `CellAt` and `ColumnAt` grow the vectors on demand. A formula is kept as
 * pooled text while `structure_version_` is 0 and it has no attributes; otherwise it is kept as a
 * bound `Formula`. `ApplyStructureEdit` validates the edit, then either checks that an insert fits
 * or adjusts every reference and kept element for a delete. It then frees the formulas of removed
 * cells, shifts the vectors and line sequences, and bumps `structure_version_`.
 */
#include "sheet/workbook.h"

#include <algorithm>
#include <iterator>

#include "platform/text.h"
#include "qrvvesmar/error.h"

namespace qrv::sheet {

const Cell* Worksheet::FindCell(std::int64_t row, std::int64_t col) const {
    // Positions past the stored rows or cells give null, as do trailing blanks that were never
    // stored.
    if (row < 1 || row > static_cast<std::int64_t>(rows.size())) return nullptr;
    const Row& r = rows[row - 1];
    if (col < 1 || col > static_cast<std::int64_t>(r.cells.size())) return nullptr;
    return &r.cells[col - 1];
}

// `row` and `col` must be 1 or more; `resize` only ever grows, so an existing row or cell is
// returned as is.
Cell& Worksheet::CellAt(std::int64_t row, std::int64_t col) {
    if (row > static_cast<std::int64_t>(rows.size())) rows.resize(row);
    Row& r = rows[row - 1];
    if (col > static_cast<std::int64_t>(r.cells.size())) r.cells.resize(col);
    return r.cells[col - 1];
}

const ColumnFormat* Worksheet::FindColumn(std::int64_t col) const {
    if (col < 1 || col > static_cast<std::int64_t>(columns.size())) return nullptr;
    return &columns[col - 1];
}

ColumnFormat& Worksheet::ColumnAt(std::int64_t col) {
    if (col > static_cast<std::int64_t>(columns.size())) columns.resize(col);
    return columns[col - 1];
}

std::int64_t Worksheet::LastUsedRow() const {
    // Scans from the last stored row downwards; a cell is blank only with no value, no formula and
    // style 0. It returns 0 when every cell is blank.
    for (std::int64_t r = static_cast<std::int64_t>(rows.size()); r >= 1; --r)
        for (const Cell& c : rows[r - 1].cells)
            if (!c.IsBlank()) return r;
    return 0;
}

std::int64_t Worksheet::LastUsedCol() const {
    std::int64_t last = 0;
    for (const Row& row : rows)
        for (std::int64_t c = static_cast<std::int64_t>(row.cells.size()); c > last; --c)
            if (!row.cells[c - 1].IsBlank()) {
                last = c;
                break;
            }
    return last;
}

Worksheet& Workbook::AddSheet(std::string name) {
    // The new sheet's index is the size before the push, so `index()` equals its position in
    // `sheets`.
    sheets.push_back(std::make_unique<Worksheet>(std::move(name), static_cast<int>(sheets.size())));
    return *sheets.back();
}

int Workbook::FindSheet(const std::string& name) const {
    for (const auto& sheet : sheets)
        if (text::EqualsNoCase(sheet->name(), name)) return sheet->index();
    return -1;
}

std::unique_ptr<Formula> Workbook::MakeFormula(std::string text, int home_sheet) const {
    auto formula = std::make_unique<Formula>(std::move(text), structure_version_);
    // Binding is needed only once the structure has changed; at version 0 the text's references
    // are still at their original positions.
    if (structure_version_ > 0) formula->EnsureBound(*this, home_sheet);
    return formula;
}

void Workbook::SetFormula(int sheet, Cell& cell, std::string_view text, std::string attributes) {
    FormulaStore& store = sheets[sheet]->formulas;
    // A cell that already has a formula keeps its slot; only a cell without one takes a new slot.
    if (cell.formula == 0) cell.formula = store.Take();
    StoredFormula& stored = store.At(cell.formula);
    // Text alone is enough while the positions are the original ones and
    // no attributes need keeping; otherwise the references are bound now.
    if (structure_version_ == 0 && attributes.empty()) {
        // Dropping `live` sends `FormulaText` down the text path.
        stored.live.reset();
        stored.text = strings.Add(text);
        return;
    }
    stored.live = MakeFormula(std::string(text), sheet);
    stored.live->set_attributes(std::move(attributes));
}

void Workbook::ClearFormula(int sheet, Cell& cell) {
    if (cell.formula == 0) return;
    sheets[sheet]->formulas.Release(cell.formula);
    cell.formula = 0;
}

std::string Workbook::FormulaText(int sheet, const Cell& cell) const {
    if (cell.formula == 0) return std::string();
    const StoredFormula& stored = sheets[sheet]->formulas.At(cell.formula);
    if (stored.live) return stored.live->Text(*this, sheet);
    std::string_view text = strings.View(stored.text);
    if (structure_version_ == 0) return std::string(text);
    // Spelled at the current positions without keeping the bound references:
    // the stored text stays the original, which is all a later bind needs.
    Formula moved{std::string(text), 0};
    return moved.Text(*this, sheet);
}

std::string_view Workbook::FormulaAttributes(int sheet, const Cell& cell) const {
    if (cell.formula == 0) return {};
    const StoredFormula& stored = sheets[sheet]->formulas.At(cell.formula);
    // Text-stored formulas never carry attributes, because `SetFormula` stores text only when
    // `attributes` is empty.
    return stored.live ? std::string_view(stored.live->attributes()) : std::string_view();
}

std::string Workbook::NameText(const DefinedName& name) const {
    return name.value->Text(*this, name.local_sheet);
}

void Workbook::CheckInsertFits(const StructureEdit& edit) const {
    const Worksheet& sheet = *sheets[edit.sheet];
    std::int64_t limit = edit.axis == Axis::Rows ? kMaxRows : kMaxCols;
    std::int64_t last = edit.axis == Axis::Rows ? sheet.LastUsedRow() : sheet.LastUsedCol();
    // The insert fails only when the last used line would itself move off the sheet. With 10 used
    // rows and an insert of 5 rows at row 3, it fails when 15 exceeds the limit; an insert at row
    // 11 moves nothing that is used.
    if (last + edit.count > limit && last >= edit.position)
        throw Error(errnum::kApplicationDefined,
                    "Cannot insert: cells that are not empty would be pushed off the sheet");
}

void Workbook::PrepareDelete(const StructureEdit& edit) {
    for (const auto& sheet : sheets) {
        sheet->formulas.ForEachUsed([&](StoredFormula& f) {
            // A formula held as text is made live from its original text so that it can adjust for
            // the delete; from then on it stays live.
            if (!f.live) f.live = std::make_unique<Formula>(std::string(strings.View(f.text)), 0);
            f.live->PrepareDelete(*this, sheet->index(), edit);
        });
        auto& raw = sheet->raw_elements;
        raw.erase(std::remove_if(
                      raw.begin(), raw.end(),
                      [&](RawElement& e) { return !e.PrepareDelete(*this, sheet->index(), edit); }),
                  raw.end());
        // The formulas and kept elements of every sheet are adjusted, but merged ranges only on
        // the edited sheet.
        if (sheet->index() != edit.sheet) continue;
        auto& merges = sheet->merges;
        merges.erase(
            std::remove_if(merges.begin(), merges.end(),
                           [&](BoundArea& a) { return !a.PrepareDelete(*this, edit.sheet, edit); }),
            merges.end());
    }
    // Each defined name is adjusted with its own scope as the home sheet.
    for (DefinedName& name : names) name.value->PrepareDelete(*this, name.local_sheet, edit);
}

namespace {

// Inserts `count` default items at index `at` of a vector that may be
// shorter than the grid, or erases them; trailing items past `limit` fall off.
template <typename T>
void ShiftItems(std::vector<T>& items, std::int64_t at, std::int64_t count, bool insert,
                std::int64_t limit) {
    // The vectors may be shorter than the grid, so when `at` is at or past the end nothing stored
    // moves.
    auto size = static_cast<std::int64_t>(items.size());
    if (at >= size) return;
    if (insert) {
        // Inserting 3 items at index 2 of a vector of 5 moves the old items 2 to 4 to indexes 5 to
        // 7. Whatever passes `limit` is then dropped.
        std::vector<T> fresh(count);
        items.insert(items.begin() + at, std::make_move_iterator(fresh.begin()),
                     std::make_move_iterator(fresh.end()));
        if (static_cast<std::int64_t>(items.size()) > limit) items.resize(limit);
    } else {
        // The end is clamped to the size, because the deleted lines may extend past what is
        // stored.
        items.erase(items.begin() + at, items.begin() + std::min(size, at + count));
    }
}

}  // namespace

void Workbook::ReleaseRemovedFormulas(const StructureEdit& edit) {
    Worksheet& sheet = *sheets[edit.sheet];
    auto release = [&](std::vector<Cell>& cells, std::int64_t first, std::int64_t count) {
        // Rows may be shorter than the grid, so the range is clamped to the stored cells.
        auto end = std::min<std::int64_t>(first + count, static_cast<std::int64_t>(cells.size()));
        for (std::int64_t i = first; i < end; ++i) ClearFormula(edit.sheet, cells[i]);
    };
    std::int64_t at = edit.position - 1;
    if (edit.axis == Axis::Cols) {
        for (Row& row : sheet.rows) release(row.cells, at, edit.count);
        return;
    }
    auto end =
        std::min<std::int64_t>(at + edit.count, static_cast<std::int64_t>(sheet.rows.size()));
    // For a row delete, every cell of each removed row is released; passing `kMaxCols` as the
    // count is clamped to the row's length.
    for (std::int64_t r = at; r < end; ++r) release(sheet.rows[r].cells, 0, kMaxCols);
}

void Workbook::MoveLines(const StructureEdit& edit) {
    Worksheet& sheet = *sheets[edit.sheet];
    bool rows = edit.axis == Axis::Rows;
    std::int64_t at = edit.position - 1;
    if (rows) {
        ShiftItems(sheet.rows, at, edit.count, edit.insert, kMaxRows);
        // The reported grid size stays within 1 to `kMaxRows`, even when a delete exceeds it.
        sheet.max_row = std::clamp<std::int64_t>(
            sheet.max_row + (edit.insert ? edit.count : -edit.count), 1, kMaxRows);
    } else {
        for (Row& row : sheet.rows) ShiftItems(row.cells, at, edit.count, edit.insert, kMaxCols);
        ShiftItems(sheet.columns, at, edit.count, edit.insert, kMaxCols);
        sheet.max_col = std::clamp<std::int64_t>(
            sheet.max_col + (edit.insert ? edit.count : -edit.count), 1, kMaxCols);
    }
    // This sequence is what `Rows` and `Cols` hand to bound references, so it must record the same
    // edit as the vectors.
    LineSequence& lines = rows ? sheet.row_lines() : sheet.col_lines();
    if (edit.insert)
        lines.Insert(edit.position, edit.count);
    else
        lines.Delete(edit.position, edit.count);
}

void Workbook::ApplyStructureEdit(const StructureEdit& edit) {
    std::int64_t limit = edit.axis == Axis::Rows ? kMaxRows : kMaxCols;
    if (edit.sheet < 0 || edit.sheet >= static_cast<int>(sheets.size()) || edit.position < 1 ||
        edit.position > limit || edit.count < 1)
        throw Error(errnum::kApplicationDefined, "Insert or delete outside the sheet");
    if (edit.insert)
        CheckInsertFits(edit);
    else
        PrepareDelete(edit);
    // From here on nothing fails: the edit is committed.
    if (!edit.insert) ReleaseRemovedFormulas(edit);
    MoveLines(edit);
    // Bumping the version makes later `MakeFormula` and `FormulaText` calls bind references
    // against the new structure.
    ++structure_version_;
}

}  // namespace qrv::sheet
