/*
 * Tests RemoveUnlistedColumns. It deletes the sheet columns that are neither fixed nor analysis
 * columns and renumbers the stored columns to their new positions. The structure method also keeps
 * the total's column and moves the total cell. The fixture has titles A to E in row 1 and an empty
 * column F; Titles joins the six row-1 formulas with "|", so removed columns show as trailing
 * empties.
 */
#include "analysis/analysis_builders.h"
#include "analysis_fixture.h"

namespace qrv::analysis {
namespace {

// Five titled columns A..E and the spare column F that OK adds.
class RemoveColumnsTest : public testing::SheetTest {
  protected:
    RemoveColumnsTest() {
        Size(3, 6);
        for (const char* col : {"A", "B", "C", "D", "E"}) Put(std::string(col) + "1", col);
    }

    std::string Titles() {
        std::string titles;
        for (long col = 1; col <= 6; ++col) titles += sheet->Cells(1, col)->Formula() + "|";
        return titles;
    }
};

TEST_F(RemoveColumnsTest, KeepsOnlyListedColumns) {
    state.FixedCols = {1};
    state.AnaCols = {3};
    RemoveUnlistedColumns(*sheet, state, AnalysisMethod::Comparison);
    // B, D and E are deleted, so C shifts to column 2 and AnaCols follows it.
    EXPECT_EQ(Titles(), "A|C|||||");
    EXPECT_EQ(state.FixedCols, (std::vector<long>{1}));
    EXPECT_EQ(state.AnaCols, (std::vector<long>{2}));
}

// With no fixed columns nothing is removed, and the analysis column stays at 3.
TEST_F(RemoveColumnsTest, NoFixedColumnsRemovesNothing) {
    state.AnaCols = {3};
    RemoveUnlistedColumns(*sheet, state, AnalysisMethod::Trend);
    EXPECT_EQ(Titles(), "A|B|C|D|E||");
    EXPECT_EQ(state.AnaCols, (std::vector<long>{3}));
}

TEST_F(RemoveColumnsTest, TheStructureTotalMovesAndItsColumnStays) {
    state.FixedCols = {1};
    state.AnaCols = {3};
    state.TotalCell = "D9", state.TotalRow = 9, state.TotalCol = 4;
    RemoveUnlistedColumns(*sheet, state, AnalysisMethod::Structure);
    // D stays because the total lies in it, and removing B moves D9 to C9.
    EXPECT_EQ(Titles(), "A|C|D||||");
    EXPECT_EQ(state.TotalCell, "C9");
    EXPECT_EQ(state.TotalCol, 3);
    EXPECT_EQ(state.AnaCols, (std::vector<long>{2}));
}

}  // namespace
}  // namespace qrv::analysis
