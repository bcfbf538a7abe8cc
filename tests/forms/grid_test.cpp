/*
 * Tests Grid sizing, per-cell settings and bounds. Row 0 holds the column defaults that KindOf,
 * LockedAt and Ticked use when a cell sets nothing itself, and data cells count from 1. A resize
 * keeps whatever lies inside the new size, and a cell outside it raises Error number 9.
 */
#include "forms/grid.h"

#include <gtest/gtest.h>

#include "forms/event_log_form.h"
#include "qrvvesmar/error.h"

namespace qrv::forms {
namespace {

using testing::EventLogForm;

TEST(Grid, ResizingKeepsTheCellsInside) {
    EventLogForm form;
    auto& grid = form.Item<Grid>("grdG");
    grid.SetGridSize(3, 2);
    grid.Cell(2, 2).text = "1002";
    grid.Cell(3, 1).text = "dropped";
    grid.Cell(0, 1).kind = CellKind::kCheck;
    grid.SetColumnWidth(2, 2400);
    // Shrinking to two rows drops row 3, while cell (2,2), column 1's kind and column 2's width
    // survive.
    grid.SetGridSize(2, 3);
    EXPECT_EQ(grid.Rows(), 2);
    EXPECT_EQ(grid.Cols(), 3);
    EXPECT_EQ(grid.Cell(2, 2).text, "1002");
    EXPECT_EQ(grid.KindOf(1, 1), CellKind::kCheck);
    EXPECT_EQ(grid.ColumnWidth(2), 2400);
    grid.SetGridSize(3, 3);
    EXPECT_EQ(grid.Cell(3, 1).text, "");  // a row once cut off comes back empty
    // A size of 0 by 0 discards the column settings and widths along with the cells.
    grid.SetGridSize(0, 0);
    grid.SetGridSize(2, 2);
    EXPECT_EQ(grid.Cell(2, 2).text, "");
    EXPECT_EQ(grid.KindOf(1, 1), CellKind::kText);  // the column settings went too
    EXPECT_NE(grid.ColumnWidth(2), 2400);
    EXPECT_THROW(grid.SetGridSize(-1, 2), Error);
}

TEST(Grid, CellsFallBackToTheirColumn) {
    EventLogForm form;
    auto& grid = form.Item<Grid>("grdG");
    grid.SetGridSize(3, 2);
    grid.Cell(0, 1).kind = CellKind::kCheck;
    grid.Cell(0, 1).locked = true;
    grid.Cell(1, 1).kind = CellKind::kText;  // the header
    grid.Cell(2, 1).locked = false;
    grid.Cell(2, 1).checked = true;
    grid.Cell(3, 1).checked = true;
    // Checked is stored on the header cell, yet Ticked reads false there because the cell is text.
    grid.Cell(1, 1).checked = true;
    EXPECT_EQ(grid.KindOf(1, 1), CellKind::kText);
    EXPECT_EQ(grid.KindOf(3, 1), CellKind::kCheck);
    EXPECT_EQ(grid.KindOf(3, 2), CellKind::kText);
    // Row 2 unlocks itself against the locked column, row 3 inherits the lock, and column 2 has
    // none.
    EXPECT_FALSE(grid.LockedAt(2, 1));
    EXPECT_TRUE(grid.LockedAt(3, 1));
    EXPECT_FALSE(grid.LockedAt(3, 2));
    EXPECT_TRUE(grid.Ticked(2, 1));
    EXPECT_FALSE(grid.Ticked(1, 1));  // a text cell is never ticked
    grid.Cell(2, 1).checked.reset();  // Null
    EXPECT_FALSE(grid.Ticked(2, 1));
}

TEST(Grid, RefusesCellsOutside) {
    EventLogForm form;
    auto& grid = form.Item<Grid>("grdG");
    grid.SetGridSize(2, 2);
    // Row 0 is valid only with a column of 1 or more, so (0,0) is refused just like column 0, row
    // -1 and row 3 of a two-row grid.
    const std::pair<int, int> outside[] = {{-1, 1}, {3, 1}, {1, 0}, {1, 3}, {0, 0}};
    for (auto [row, col] : outside) {
        try {
            grid.Cell(row, col);
            ADD_FAILURE() << row << "," << col;
        } catch (const Error& e) {
            EXPECT_EQ(e.number(), 9) << row << "," << col;
        }
    }
    EXPECT_THROW(grid.ColumnWidth(3), Error);
    EXPECT_THROW(grid.SetColumnWidth(0, 100), Error);
}

}  // namespace
}  // namespace qrv::forms
