/*
 * Tests the structure analysis. Each analysis column's report formulas are rewritten to the chosen
 * period and its title gets a period note. A share column is inserted right after it, dividing
 * each figure row by the total cell times 100; a text sub-heading row gets no formula. The fixture
 * fills column B with figures and a total in B6, gives D2 another report formula and a period
 * count of 12. The last test runs the whole BuildAnalysis sequence, column removal included.
 */
#include "analysis/analysis_builders.h"
#include "analysis_fixture.h"

namespace qrv::analysis {
namespace {

// Report formulas with year and periods 0; the build writes the analysed year and periods into
// them.
const char* const kAcct1 = "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")";
const char* const kAcct2 = "=ACCT(\"1002\",\"Y\",\"\",0,0,0,\"\")";

// Column B holds figures under the title 金额: two report formulas, a
// sub-heading, a typed number and their total in B6.
class StructureTest : public testing::SheetTest {
  protected:
    StructureTest() {
        Size(6, 4);
        Put("A1", "项目"), Put("B1", "金额"), Put("C1", "余额"), Put("D1", "备注");
        Put("B2", kAcct1), Put("B3", kAcct2), Put("B4", "流动资产"), Put("B5", "12.5");
        Put("B6", "=SUM(B2:B5)");
        Put("D2", kAcct1);
        At("B1")->SetHorizontalAlignment("Center");
        At("B1")->SetColumnWidth(Variant(17.0));
        state.PeriodCount = 12;
    }

    // Parses the cell name so TotalCell, TotalRow and TotalCol always agree: "B6" gives row 6,
    // column 2.
    void Total(const std::string& cell) {
        auto pos = *sheet::ParseCellName(cell);
        state.TotalCell = cell, state.TotalRow = pos.row, state.TotalCol = pos.col;
    }
};

TEST_F(StructureTest, AddsTheShareOfEachFigureInTheTotal) {
    state.AnaCols = {2};
    Total("B6");
    BuildStructureAnalysis(*sheet, state, {2001, 1, 3, PeriodClass::Period});
    EXPECT_EQ(Get("B1"), "金额(2001年1-3期)");
    EXPECT_EQ(Get("B2"), "=ACCT(\"1001\",\"Y\",\"\",2001,1,3,\"\")");
    EXPECT_EQ(Get("C1"), "结构分析（%）");
    EXPECT_EQ(At("C1")->HorizontalAlignment(), "Center");
    EXPECT_EQ(At("C1")->ColumnWidth(), Variant(17.0));
    // Each share is figure times 100 over the total, so B2 over B6 goes to C2.
    EXPECT_EQ(Get("C2"), "=B2*100/B6");
    EXPECT_EQ(Get("C3"), "=B3*100/B6");
    EXPECT_EQ(Get("C4"), "");  // a sub-heading gets nothing
    EXPECT_EQ(Get("C5"), "=B5*100/B6");
    EXPECT_EQ(Get("C6"), "=B6*100/B6");
    EXPECT_EQ(At("C2")->NumberFormat(), "###0.00");
    // The sub-heading row still gets a number format, just not the one the figure rows get.
    EXPECT_EQ(At("C4")->NumberFormat(), "0.00_);[Red](0.00)");
    EXPECT_EQ(At("C4")->HorizontalAlignment(), "Right");
    EXPECT_EQ(Get("D1"), "余额");
    EXPECT_EQ(Get("E2"), kAcct1);  // columns that are not analysed keep their periods
}

// The share column inserted after B pushes D to E, whose share then goes to F and still divides by
// B6.
TEST_F(StructureTest, TwoAnalysisColumnsShareOneTotal) {
    Put("D3", "=D2*2");
    state.AnaCols = {2, 4};
    Total("B6");
    BuildStructureAnalysis(*sheet, state, {2001, 3, 3, PeriodClass::Period});
    EXPECT_EQ(Get("C2"), "=B2*100/B6");
    EXPECT_EQ(Get("E1"), "备注(2001年3期)");
    EXPECT_EQ(Get("E2"), "=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
    EXPECT_EQ(Get("F1"), "结构分析（%）");
    EXPECT_EQ(Get("F2"), "=E2*100/B6");
    EXPECT_EQ(Get("F3"), "=E3*100/B6");
    EXPECT_EQ(Get("F4"), "");
}

// The total D6 lies right of the inserted share column, so it moves to E6; quarter 2 spans periods
// 4 to 6.
TEST_F(StructureTest, ATotalRightOfTheColumnMovesWithTheInsertion) {
    Put("D6", "100");
    state.AnaCols = {2};
    Total("D6");
    BuildStructureAnalysis(*sheet, state, {2001, 2, 1, PeriodClass::Quarter});
    EXPECT_EQ(state.TotalCell, "E6");
    EXPECT_EQ(state.TotalCol, 5);
    EXPECT_EQ(Get("C2"), "=B2*100/E6");
    EXPECT_EQ(Get("B1"), "金额(2001年2季)");
    EXPECT_EQ(Get("B2"), "=ACCT(\"1001\",\"Y\",\"\",2001,4,6,\"\")");
}

// A title that is a number is dropped, leaving only the note; the year class spans periods 1 to 12
// whatever periods are given.
TEST_F(StructureTest, ANumericTitleIsReplacedByTheNote) {
    Put("B1", "2001");
    state.AnaCols = {2};
    Total("B6");
    BuildStructureAnalysis(*sheet, state, {2001, 5, 9, PeriodClass::Year});
    EXPECT_EQ(Get("B1"), "(2001年)");
    EXPECT_EQ(Get("B2"), "=ACCT(\"1001\",\"Y\",\"\",2001,1,12,\"\")");
}

// BuildAnalysis removes the unlisted columns C and D first, so nothing is left right of the share
// column.
TEST_F(StructureTest, TheWholeSequenceRemovesUnlistedColumnsAndClearsTheSpareCell) {
    state.FixedCols = {1};
    state.AnaCols = {2};
    Total("B6");
    BuildAnalysis(*sheet, state, StructureOptions{2001, 1, 1, PeriodClass::Period});
    EXPECT_EQ(Get("A1"), "项目");
    EXPECT_EQ(Get("B1"), "金额(2001年1期)");
    EXPECT_EQ(Get("C1"), "结构分析（%）");
    EXPECT_EQ(Get("C6"), "=B6*100/B6");
    EXPECT_EQ(Get("D1"), "");  // 余额 and 备注 were removed
    EXPECT_EQ(Get("D2"), "");
}

}  // namespace
}  // namespace qrv::analysis
