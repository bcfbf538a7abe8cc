// The grid: rows of cells under a header row, each cell a text or a tick
// box, optionally locked against the user. Column settings (row 0) give the
// kind and lock of every cell of a column that sets none of its own.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/control.h"

namespace qrv::forms {

enum class CellKind { kText = 1, kCheck = 3 };

struct GridCell {
    std::string text;
    std::optional<CellKind> kind;
    std::optional<bool> locked;
    // A tick box's state; Null (nullopt) reads as not ticked.
    std::optional<bool> checked;
};

class Grid : public Control {
  public:
    using Control::Control;

    // Sizes the grid to `rows` x `cols`: cells and column settings inside
    // the new size keep their contents, the others are dropped, so (0, 0)
    // empties the grid. Raises qrv::Error 380 for a negative size.
    void SetGridSize(int rows, int cols);
    int Rows() const { return static_cast<int>(rows_.size()) - 1; }
    int Cols() const { return static_cast<int>(widths_.size()); }

    // Cell (row, col), both from 1 (row 1 is the header row); row 0 holds
    // the settings of column `col`. Raises qrv::Error 9 outside
    // 0..Rows() x 1..Cols().
    GridCell& Cell(int row, int col);
    const GridCell& Cell(int row, int col) const;

    // The cell's own kind, else its column's, else kText.
    CellKind KindOf(int row, int col) const;
    // The cell's own lock, else its column's, else false.
    bool LockedAt(int row, int col) const;
    // Whether the cell is a tick box that is ticked.
    bool Ticked(int row, int col) const;

    // Raise qrv::Error 9 for a column outside 1..Cols().
    double ColumnWidth(int col) const;
    void SetColumnWidth(int col, double twips);

    // Fired after the user ticks or unticks a cell.
    std::function<void(int row, int col)> on_tick;

  private:
    std::vector<std::vector<GridCell>> rows_{1};  // rows_[0]: the column settings
    std::vector<double> widths_;                  // twips, one per column
};

}  // namespace qrv::forms
