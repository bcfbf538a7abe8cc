/*
 * Tests BuildComparisonAnalysis, which turns each analysis column into five: a base column in its
 * place, the figure retitled with its year and period, then trend, change and change-percent
 * columns. Base formulas are rewritten from the report calls and cash-flow calls keep their
 * figure. A typed number gets an empty base, and a text row gets no computed cells. Columns to the
 * right move over by four.
 */
#include "analysis/analysis_builders.h"
#include "analysis_fixture.h"

namespace qrv::analysis {
namespace {

// Column C (金额) holds a report figure, a cash-flow figure, a typed number,
// a sub-heading and their total.
class ComparisonTest : public testing::SheetTest {
  protected:
    ComparisonTest() {
        Size(6, 5);
        Put("A1", "项目"), Put("C1", "金额"), Put("E1", "本年");
        Put("C2", "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
        Put("C3", "=ACCTCASH(\"01\",\"Y\",\"\",0,0,0,\"\")");
        Put("C4", "100"), Put("C5", "小计"), Put("C6", "=SUM(C2:C4)");
        Put("E2", "=ACCT(\"2001\",\"DF\",\"\",0,0,0,\"\")");
        // Column C is analysed. Twelve periods a year lets quarter 3 map to periods 7 to 9 in the
        // base cases.
        state.AnaCols = {3};
        state.PeriodCount = 12;
    }

    ComparisonOptions Options(BaseKind kind, PeriodClass period_class = PeriodClass::Period) {
        ComparisonOptions o;
        // The report figure is 2001 period 3, and the base is 2000 period 3 when the kind is
        // GivenPeriod.
        o.year = 2001, o.period = 3, o.base_year = 2000, o.base_period = 3;
        o.base_kind = kind, o.period_class = period_class;
        return o;
    }
};

TEST_F(ComparisonTest, PutsTheBaseLeftAndThreeComputedColumnsRight) {
    BuildComparisonAnalysis(*sheet, state, Options(BaseKind::YearStart));
    const char* titles[] = {"年初数", "金额(2001年3期)", "趋势（%）", "增减额", "增减（%）"};
    const char* cols[] = {"C", "D", "E", "F", "G"};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(Get(std::string(cols[i]) + "1"), titles[i]);
    // The year-start base swaps the figure for C with periods 1 to 1 of the report year. The D
    // copy takes the report year and period.
    EXPECT_EQ(Get("C2"), "=ACCT(\"1001\",\"C\",\"\",2001,1,1,\"\")");
    EXPECT_EQ(Get("D2"), "=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
    EXPECT_EQ(Get("E2"), "=D2*100/C2");
    EXPECT_EQ(Get("F2"), "=D2-C2");
    EXPECT_EQ(Get("G2"), "=F2*100/C2");
    // cash flows keep their figure, with the report periods
    EXPECT_EQ(Get("C3"), "=ACCTCASH(\"01\",\"Y\",\"\",2001,3,3,\"\")");
    // a typed number takes part with an empty base
    EXPECT_EQ(Get("C4"), "");
    // Trend is D*100/C, change is D-C and change percent is F*100/C, row by row. C4 gets the
    // ###0.00 format, while E5, holding no formula, has the red-bracket negative format.
    EXPECT_EQ(Get("E4"), "=D4*100/C4");
    EXPECT_EQ(At("C4")->NumberFormat(), "###0.00");
    // a sub-heading does not
    EXPECT_EQ(Get("E5"), "");
    EXPECT_EQ(At("E5")->NumberFormat(), "0.00_);[Red](0.00)");
    // the total adds up its own column
    EXPECT_EQ(Get("D6"), "=SUM(D2:D4)");
    EXPECT_EQ(Get("C6"), "=SUM(C2:C4)");
    EXPECT_EQ(Get("G6"), "=F6*100/C6");
    // E1 ends at I1 because the four new columns push it right.
    EXPECT_EQ(Get("I1"), "本年");
}

struct BaseCase {
    BaseKind kind;
    PeriodClass period_class;
    const char* title;
    const char* base;
};

class ComparisonBaseTest : public ComparisonTest, public ::testing::WithParamInterface<BaseCase> {};

TEST_P(ComparisonBaseTest, TitlesAndWritesTheBase) {
    const BaseCase& c = GetParam();
    BuildComparisonAnalysis(*sheet, state, Options(c.kind, c.period_class));
    EXPECT_EQ(Get("C1"), c.title);
    EXPECT_EQ(Get("C2"), c.base);
}

// With 12 periods, quarter 3 becomes periods 7 to 9 and a whole year becomes 1 to 12. Budgets use
// the report year 2001, while GivenPeriod uses the base year 2000.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ComparisonBaseTest,
    ::testing::Values(BaseCase{BaseKind::HighestBudget, PeriodClass::Period, "最高预算数",
                               "=ACCT(\"1001\",\"BG\",\"\",2001,3,3,\"\")"},
                      BaseCase{BaseKind::LowestBudget, PeriodClass::Quarter, "最低预算数",
                               "=ACCT(\"1001\",\"BD\",\"\",2001,7,9,\"\")"},
                      BaseCase{BaseKind::GivenPeriod, PeriodClass::Period, "2000年3期",
                               "=ACCT(\"1001\",\"Y\",\"\",2000,3,3,\"\")"},
                      BaseCase{BaseKind::GivenPeriod, PeriodClass::Quarter, "2000年3季",
                               "=ACCT(\"1001\",\"Y\",\"\",2000,7,9,\"\")"},
                      BaseCase{BaseKind::GivenPeriod, PeriodClass::Year, "2000年",
                               "=ACCT(\"1001\",\"Y\",\"\",2000,1,12,\"\")"}));

TEST_F(ComparisonTest, ASecondAnalysisColumnIsFoundAfterTheFirstGrew) {
    state.AnaCols = {3, 5};
    BuildComparisonAnalysis(*sheet, state, Options(BaseKind::YearStart));
    EXPECT_EQ(Get("I1"), "年初数");
    EXPECT_EQ(Get("I2"), "=ACCT(\"2001\",\"C\",\"\",2001,1,1,\"\")");
    EXPECT_EQ(Get("J1"), "本年(2001年3期)");
    EXPECT_EQ(Get("J2"), "=ACCT(\"2001\",\"DF\",\"\",2001,3,3,\"\")");
    EXPECT_EQ(Get("M2"), "=L2*100/I2");
}

}  // namespace
}  // namespace qrv::analysis
