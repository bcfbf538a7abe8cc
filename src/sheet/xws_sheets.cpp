/*
 * Maps one-based sheet numbers onto the control's workbook and checks sheet-level edits against
 * the grid limits. An XwsSheet holds only a zero-based index, so each access goes back through
 * sheet(), which raises once the sheet has gone. Shrinking the grid clears the formulas of cells
 * beyond it before dropping them, and Area builds an XwsRange over a checked block of cells.
 */
#include "sheet/xws_sheets.h"

#include "qrvvesmar/error.h"
#include "sheet/xws_range.h"

namespace qrv::sheet {

long XwsSheets::Count() const { return static_cast<long>(control_.book().sheets.size()); }

std::unique_ptr<Sheet> XwsSheets::Item(long index) {
    // Sheet numbers are one-based: index 1 maps to element 0, and 0 or Count()+1 raise.
    if (index < 1 || index > Count())
        throw Error(errnum::kSubscriptOutOfRange, "There is no sheet " + std::to_string(index));
    return std::make_unique<XwsSheet>(control_, static_cast<int>(index - 1));
}

Worksheet& XwsSheet::sheet() const {
    auto& sheets = control_.book().sheets;
    if (index_ >= static_cast<int>(sheets.size()))
        throw Error(errnum::kSubscriptOutOfRange, "The sheet no longer exists");
    return *sheets[index_];
}

long XwsSheet::MaxRow() const { return static_cast<long>(sheet().max_row); }

long XwsSheet::MaxCol() const { return static_cast<long>(sheet().max_col); }

void XwsSheet::SetMaxRowCol(long rows, long cols) {
    if (rows < 1 || rows > kMaxRows || cols < 1 || cols > kMaxCols)
        throw Error(errnum::kApplicationDefined,
                    "A sheet has 1 to 1,048,576 rows and 1 to 16,384 columns");
    Worksheet& ws = sheet();
    // The grid shrinks with what lies beyond it.
    Workbook& book = control_.book();
    // Each formula is cleared from the workbook before resize drops its cell, so none outlives the
    // grid.
    auto drop_cells = [&](Row& row, std::size_t keep) {
        for (std::size_t c = keep; c < row.cells.size(); ++c)
            book.ClearFormula(index_, row.cells[c]);
        if (row.cells.size() > keep) row.cells.resize(keep);
    };
    // Rows past the new count lose all their cells first; with rows = 10, rows[10] onward are
    // emptied and then cut off.
    for (std::size_t r = rows; r < ws.rows.size(); ++r) drop_cells(ws.rows[r], 0);
    if (static_cast<long>(ws.rows.size()) > rows) ws.rows.resize(rows);
    for (Row& row : ws.rows) drop_cells(row, static_cast<std::size_t>(cols));
    ws.max_row = rows;
    ws.max_col = cols;
}

std::unique_ptr<Range> XwsSheet::Cells(long row, long col) { return Area(row, col, row, col); }

std::unique_ptr<Range> XwsSheet::Area(long first_row, long first_col, long last_row,
                                      long last_col) {
    // Both corners are checked against the sheet limits before their order is.
    for (auto [row, col] : {std::pair{first_row, first_col}, std::pair{last_row, last_col}})
        if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols)
            throw Error(errnum::kApplicationDefined, "No cell at row " + std::to_string(row) +
                                                         ", column " + std::to_string(col));
    if (last_row < first_row || last_col < first_col)
        throw Error(errnum::kApplicationDefined, "An area must end after it starts");
    // Called only for its check, so a range is never built over a sheet that no longer exists.
    sheet();
    return std::make_unique<XwsRange>(control_, index_, XwsRange::Shape::Cells,
                                      CellArea{{first_row, first_col}, {last_row, last_col}});
}

}  // namespace qrv::sheet
