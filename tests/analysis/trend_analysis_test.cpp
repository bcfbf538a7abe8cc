/*
 * Tests the trend analysis. The analysis column's report formulas are set to the reference period
 * and its title marks the original value. Then one column per step is inserted after it, holding
 * the step's figure, the figure minus the reference (fixed base) or minus the step before (chain).
 * SUM formulas are copied with their column moved, and typed numbers are left empty. Later columns
 * shift right. The last tests check that ValidateTrendOptions and BuildAnalysis refuse, with a
 * message or an Error, before the sheet is touched.
 */
#include "analysis/analysis_builders.h"
#include "analysis_fixture.h"
#include "qrvvesmar/error.h"

namespace qrv::analysis {
namespace {

// Column C (金额): a report figure, a sum of two report figures, a typed
// number, and the total of the figures above.
class TrendTest : public testing::SheetTest {
  protected:
    TrendTest() {
        Size(5, 4);
        Put("A1", "项目"), Put("C1", "金额"), Put("D1", "备注");
        Put("C2", "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
        Put("C3", "=ACCT(\"1\",\"Y\",\"\",0,0,0,\"\")+ACCT(\"2\",\"Y\",\"\",0,0,0,\"\")");
        Put("C4", "7");
        Put("C5", "=SUM(C2:C3)");
        At("C1")->SetVerticalAlignment("Top");
        state.AnaCols = {3};
        state.PeriodCount = 12;
    }

    // Builds options from reference year and period to analysed year and period.
    TrendOptions Options(TrendKind kind, PeriodClass period_class, long y1, long p1, long y2,
                         long p2) {
        TrendOptions o;
        o.ref_year = y1, o.ref_period = p1, o.ana_year = y2, o.ana_period = p2;
        o.kind = kind, o.period_class = period_class;
        return o;
    }
};

// Steps from 2001 period 3 to 5 insert the columns for periods 4 and 5 as D and E, each minus the
// period-3 figure.
TEST_F(TrendTest, FixedBaseSubtractsTheReferenceFigure) {
    BuildTrendAnalysis(*sheet, state,
                       Options(TrendKind::FixedBase, PeriodClass::Period, 2001, 3, 2001, 5));
    EXPECT_EQ(Get("C1"), "金额(2001年3期原值)");
    EXPECT_EQ(Get("C2"), "=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
    EXPECT_EQ(Get("D1"), "2001年4期(定基差值)");
    EXPECT_EQ(At("D1")->VerticalAlignment(), "Top");
    EXPECT_EQ(Get("D2"),
              "=ACCT(\"1001\",\"Y\",\"\",2001,4,4,\"\")-ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
    EXPECT_EQ(Get("E1"), "2001年5期(定基差值)");
    EXPECT_EQ(Get("E2"),
              "=ACCT(\"1001\",\"Y\",\"\",2001,5,5,\"\")-ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
    // A compound formula gets its reference part in brackets, so the whole sum is subtracted.
    EXPECT_EQ(Get("D3"),
              "=ACCT(\"1\",\"Y\",\"\",2001,4,4,\"\")+ACCT(\"2\",\"Y\",\"\",2001,4,4,\"\")-(ACCT("
              "\"1\",\"Y\",\"\",2001,3,3,\"\")+ACCT(\"2\",\"Y\",\"\",2001,3,3,\"\"))");
    EXPECT_EQ(Get("D4"), "");  // typed numbers stay empty
    // The SUM range is moved to the step's own column.
    EXPECT_EQ(Get("D5"), "=SUM(D2:D3)");
    EXPECT_EQ(Get("E5"), "=SUM(E2:E3)");
    EXPECT_EQ(At("E2")->NumberFormat(), "0.00_);[Red](0.00)");
    EXPECT_EQ(Get("F1"), "备注");
}

// From 2001 period 11 to 2002 period 2 the steps are 12, 1 and 2, inserted as D to F, and the note
// column moves to G.
TEST_F(TrendTest, AbsoluteFiguresAcrossTheYearEnd) {
    BuildTrendAnalysis(*sheet, state,
                       Options(TrendKind::Absolute, PeriodClass::Period, 2001, 11, 2002, 2));
    EXPECT_EQ(Get("C1"), "金额(2001年11期原值)");
    const char* titles[] = {"2001年12期", "2002年1期", "2002年2期"};
    const char* cols[] = {"D", "E", "F"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Get(std::string(cols[i]) + "1"), titles[i]);
    EXPECT_EQ(Get("E2"), "=ACCT(\"1001\",\"Y\",\"\",2002,1,1,\"\")");
    EXPECT_EQ(Get("F5"), "=SUM(F2:F3)");
    EXPECT_EQ(Get("G1"), "备注");
}

// Chain subtracts the step before, which for 2002 period 1 is 2001 period 12.
TEST_F(TrendTest, ChainSubtractsThePeriodBefore) {
    BuildTrendAnalysis(*sheet, state,
                       Options(TrendKind::Chain, PeriodClass::Period, 2001, 12, 2002, 1));
    EXPECT_EQ(Get("D1"), "2002年1期(环比差值)");
    EXPECT_EQ(Get("D2"),
              "=ACCT(\"1001\",\"Y\",\"\",2002,1,1,\"\")-ACCT(\"1001\",\"Y\",\"\",2001,12,12,\"\")");
}

// A period count of 13 makes the last quarter run from 10 to 13 in both the reference and the
// subtracted figure.
TEST_F(TrendTest, QuarterChainFromTheLastQuarterOfTheYearBefore) {
    state.PeriodCount = 13;
    BuildTrendAnalysis(*sheet, state,
                       Options(TrendKind::Chain, PeriodClass::Quarter, 2001, 4, 2002, 1));
    EXPECT_EQ(Get("C1"), "金额(2001年4季原值)");
    EXPECT_EQ(Get("C2"), "=ACCT(\"1001\",\"Y\",\"\",2001,10,13,\"\")");
    EXPECT_EQ(Get("D1"), "2002年1季(环比差值)");
    EXPECT_EQ(Get("D2"),
              "=ACCT(\"1001\",\"Y\",\"\",2002,1,3,\"\")-ACCT(\"1001\",\"Y\",\"\",2001,10,13,\"\")");
    EXPECT_EQ(Get("E1"), "备注");
}

// The year class from 2001 to 2001 has no step, so only the reference column changes and nothing
// is inserted.
TEST_F(TrendTest, YearClassWithOneYearOnlySetsTheReference) {
    BuildTrendAnalysis(*sheet, state,
                       Options(TrendKind::Absolute, PeriodClass::Year, 2001, 1, 2001, 2));
    EXPECT_EQ(Get("C1"), "金额(2001年原值)");
    EXPECT_EQ(Get("C2"), "=ACCT(\"1001\",\"Y\",\"\",2001,1,12,\"\")");
    EXPECT_EQ(Get("D1"), "备注");
}

// Column C gets 2002 and 2003 as D and E, the old D moves to F, and its own steps land in G and H.
TEST_F(TrendTest, ColumnsOfLaterAnalysisColumnsFollowTheSteps) {
    Put("D2", "=ACCT(\"2\",\"DF\",\"\",0,0,0,\"\")");
    state.AnaCols = {3, 4};
    BuildTrendAnalysis(*sheet, state,
                       Options(TrendKind::Absolute, PeriodClass::Year, 2001, 1, 2003, 1));
    EXPECT_EQ(Get("D1"), "2002年");
    EXPECT_EQ(Get("E1"), "2003年");
    EXPECT_EQ(Get("F1"), "备注(2001年原值)");
    EXPECT_EQ(Get("H2"), "=ACCT(\"2\",\"DF\",\"\",2003,1,12,\"\")");
}

// A period trend needs the period count, so a count of 0 is refused with a message, and the build
// throws before writing.
TEST_F(TrendTest, APeriodTrendWithoutAPeriodCountIsRefused) {
    state.PeriodCount = 0;
    auto options = Options(TrendKind::Absolute, PeriodClass::Period, 2001, 1, 2001, 3);
    EXPECT_FALSE(ValidateTrendOptions(options, 0, GlobalMessageService()));
    EXPECT_EQ(recorded.messages(),
              std::vector<std::string>{"未取得每年的会计期间数，不能按期进行趋势分析！"});
    EXPECT_THROW(BuildTrendAnalysis(*sheet, state, options), Error);
    EXPECT_EQ(Get("C1"), "金额");  // refused before the sheet was touched
}

// In the first case 150 years of 30 periods come to 4500 steps for each of four columns; in the
// second a huge negative reference year gives far too many steps. The other two would push the
// column count past what the sheet can take.
TEST_F(TrendTest, AnAnalysisThatWouldNotFitIsRefusedBeforeItStarts) {
    struct Case {
        long cols;  // the sheet's columns before OK adds its spare one
        std::vector<long> ana_cols;
        long period_count;
        AnalysisOptions options;
    } cases[] = {
        {4, {1, 2, 3, 4}, 30, Options(TrendKind::Absolute, PeriodClass::Period, 1950, 1, 2100, 1)},
        {4, {3}, 12, Options(TrendKind::Chain, PeriodClass::Period, -2147483647, 1, 2100, 1)},
        {16380, {3}, 12, ComparisonOptions{2001, 1}},
        {16383, {3}, 12, StructureOptions{2001, 1, 1}},
    };
    for (const auto& c : cases) {
        Size(5, c.cols);
        state.AnaCols = c.ana_cols;
        state.PeriodCount = c.period_count;
        // Each case throws before any change, so C1 and C2 keep their original contents.
        EXPECT_THROW(BuildAnalysis(*sheet, state, c.options), Error) << c.cols;
        EXPECT_EQ(Get("C1"), "金额") << c.cols;
        EXPECT_EQ(Get("C2"), "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")") << c.cols;
    }
}

}  // namespace
}  // namespace qrv::analysis
