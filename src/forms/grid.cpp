/*
 * Holds the cells in rows_: entry 0 carries each column's kind and lock settings, and entries
 * 1..Rows() carry the cells. widths_ holds one width per column and so fixes Cols(). Every cell
 * and width accessor goes through the const Cell, which does the bounds check. KindOf and LockedAt
 * fall back from a cell's own setting to its column's row-0 setting, then to a fixed default.
 */
#include "forms/grid.h"

#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

constexpr long kInvalidPropertyValue = 380;
constexpr double kDefaultColumnWidth = 1440;  // twips

}  // namespace

void Grid::SetGridSize(int rows, int cols) {
    if (rows < 0 || cols < 0) throw Error(kInvalidPropertyValue, "Invalid property value", Ref());
    const auto columns = static_cast<std::size_t>(cols);
    // Growing by a row at a time stays linear: the old rows are only touched
    // when the number of columns changes.
    if (columns != widths_.size())
        for (auto& row : rows_) row.resize(columns);
    // The + 1 keeps rows_[0] for the column settings: SetGridSize(2, 3) leaves three rows of three
    // cells and Rows() at 2.
    rows_.resize(static_cast<std::size_t>(rows) + 1, std::vector<GridCell>(columns));
    widths_.resize(columns, kDefaultColumnWidth);
}

const GridCell& Grid::Cell(int row, int col) const {
    if (row < 0 || row > Rows() || col < 1 || col > Cols())
        throw Error(qrv::errnum::kSubscriptOutOfRange, "Subscript out of range", Ref());
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(col - 1)];
}

GridCell& Grid::Cell(int row, int col) {
    return const_cast<GridCell&>(static_cast<const Grid&>(*this).Cell(row, col));
}

CellKind Grid::KindOf(int row, int col) const {
    return Cell(row, col).kind.value_or(Cell(0, col).kind.value_or(CellKind::kText));
}

bool Grid::LockedAt(int row, int col) const {
    return Cell(row, col).locked.value_or(Cell(0, col).locked.value_or(false));
}

bool Grid::Ticked(int row, int col) const {
    return KindOf(row, col) == CellKind::kCheck && Cell(row, col).checked.value_or(false);
}

double Grid::ColumnWidth(int col) const {
    // Called only for its bounds check.
    Cell(0, col);
    return widths_[static_cast<std::size_t>(col - 1)];
}

void Grid::SetColumnWidth(int col, double twips) {
    Cell(0, col);
    widths_[static_cast<std::size_t>(col - 1)] = twips;
}

}  // namespace qrv::forms
