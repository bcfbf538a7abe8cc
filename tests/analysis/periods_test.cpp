/*
 * Tests the period arithmetic and title helpers. UnitTriple turns a box value into year, first
 * period and last period for each period class; PeriodNote, UnitLabel and BaseTitle build titles
 * from such triples. TrendStepCount and TrendStepAt walk from the reference period to the analysed
 * one, across year ends. Trend builds just the options those two read.
 */
#include <gtest/gtest.h>

#include "analysis/analysis_titles.h"
#include "analysis/trend_steps.h"

namespace qrv::analysis {
namespace {

TEST(UnitTriple, TurnsAPeriodBoxIntoYearAndPeriods) {
    // Quarter n spans periods 3n-2 to 3n, with the last quarter ending at the period count
    // (quarter 4 of 13 gives 10 to 13). The year class ignores n and spans 1 to the period count.
    struct Case {
        PeriodClass period_class;
        long n, period_count;
        PeriodTriple expected;
    } cases[] = {
        {PeriodClass::Period, 3, 12, {2001, 3, 3}},
        {PeriodClass::Quarter, 1, 12, {2001, 1, 3}},
        {PeriodClass::Quarter, 2, 12, {2001, 4, 6}},
        {PeriodClass::Quarter, 3, 12, {2001, 7, 9}},
        {PeriodClass::Quarter, 4, 12, {2001, 10, 12}},
        {PeriodClass::Quarter, 4, 13, {2001, 10, 13}},
        {PeriodClass::Quarter, 5, 12, {2001, 5, 0}},
        {PeriodClass::Year, 7, 12, {2001, 1, 12}},
        {PeriodClass::Year, 1, 0, {2001, 1, 0}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UnitTriple(c.period_class, 2001, c.n, c.period_count), c.expected) << c.n;
    // QuarterNumber maps the first period of a quarter back to its quarter: period 4 gives 2.
    EXPECT_EQ(QuarterNumber(1), 1);
    EXPECT_EQ(QuarterNumber(4), 2);
    EXPECT_EQ(QuarterNumber(7), 3);
    EXPECT_EQ(QuarterNumber(10), 4);
}

// The note is the bracketed form and marks a reference value when original is set; for the period
// class the label shows only the first period, so {2001, 1, 3} labels as period 1 but notes 1-3.
TEST(Titles, NoteThePeriodOfEachClass) {
    struct Case {
        PeriodClass period_class;
        PeriodTriple periods;
        bool original;
        const char* note;
        const char* label;
    } cases[] = {
        {PeriodClass::Period, {2001, 1, 3}, false, "(2001年1-3期)", "2001年1期"},
        {PeriodClass::Period, {2001, 3, 3}, false, "(2001年3期)", "2001年3期"},
        {PeriodClass::Quarter, {2001, 4, 6}, false, "(2001年2季)", "2001年2季"},
        {PeriodClass::Year, {2001, 1, 12}, false, "(2001年)", "2001年"},
        {PeriodClass::Period, {2001, 11, 11}, true, "(2001年11期原值)", "2001年11期"},
        {PeriodClass::Quarter, {2001, 10, 12}, true, "(2001年4季原值)", "2001年4季"},
        {PeriodClass::Year, {2001, 1, 12}, true, "(2001年原值)", "2001年"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(PeriodNote(c.period_class, c.periods, c.original), c.note);
        EXPECT_EQ(UnitLabel(c.period_class, c.periods), c.label);
    }
    // The year-start and budget bases ignore the class and triple; only GivenPeriod formats its
    // triple.
    EXPECT_EQ(BaseTitle(BaseKind::YearStart, PeriodClass::Period, {}), "年初数");
    EXPECT_EQ(BaseTitle(BaseKind::HighestBudget, PeriodClass::Period, {}), "最高预算数");
    EXPECT_EQ(BaseTitle(BaseKind::LowestBudget, PeriodClass::Year, {}), "最低预算数");
    EXPECT_EQ(BaseTitle(BaseKind::GivenPeriod, PeriodClass::Period, {2000, 3, 3}), "2000年3期");
    EXPECT_EQ(BaseTitle(BaseKind::GivenPeriod, PeriodClass::Year, {2000, 1, 12}), "2000年");
}

// Only the class, reference and analysed year and period are set; the tests below read nothing
// else.
TrendOptions Trend(PeriodClass period_class, long y1, long p1, long y2, long p2) {
    TrendOptions o;
    o.period_class = period_class;
    o.ref_year = y1, o.ref_period = p1, o.ana_year = y2, o.ana_period = p2;
    return o;
}

// From 2001/11 to 2002/2 with 12 periods: 12, 1 and 2 make 3 steps; from 2000/3 it is 9 + 12 + 2 =
// 23. A same-year span in the year class gives 0, and so does an analysed period before the
// reference.
TEST(TrendSteps, CountStepsPerClass) {
    EXPECT_EQ(TrendStepCount(Trend(PeriodClass::Period, 2001, 11, 2002, 2), 12), 3);
    EXPECT_EQ(TrendStepCount(Trend(PeriodClass::Period, 2000, 3, 2002, 2), 12), 23);
    EXPECT_EQ(TrendStepCount(Trend(PeriodClass::Quarter, 2001, 4, 2002, 1), 12), 1);
    EXPECT_EQ(TrendStepCount(Trend(PeriodClass::Year, 2001, 1, 2003, 1), 12), 2);
    EXPECT_EQ(TrendStepCount(Trend(PeriodClass::Year, 2001, 1, 2001, 5), 12), 0);
    EXPECT_EQ(TrendStepCount(Trend(PeriodClass::Period, 2002, 1, 2001, 5), 12), 0);
}

// Step j gives its periods and the step before; from 2001/11, step 2 is 2002 period 1, whose
// previous step is 2001 period 12.
TEST(TrendSteps, WalkPeriodsQuartersAndYearsAcrossYearEnds) {
    struct Case {
        TrendOptions options;
        long j;
        PeriodTriple periods, previous;
    } cases[] = {
        {Trend(PeriodClass::Period, 2001, 11, 2002, 2), 1, {2001, 12, 12}, {2001, 11, 11}},
        {Trend(PeriodClass::Period, 2001, 11, 2002, 2), 2, {2002, 1, 1}, {2001, 12, 12}},
        {Trend(PeriodClass::Period, 2001, 11, 2002, 2), 3, {2002, 2, 2}, {2002, 1, 1}},
        {Trend(PeriodClass::Period, 2000, 3, 2002, 2), 23, {2002, 2, 2}, {2002, 1, 1}},
        {Trend(PeriodClass::Quarter, 2001, 4, 2002, 1), 1, {2002, 1, 3}, {2001, 10, 12}},
        {Trend(PeriodClass::Quarter, 2001, 1, 2001, 3), 2, {2001, 7, 9}, {2001, 4, 6}},
        {Trend(PeriodClass::Year, 2001, 1, 2003, 1), 2, {2003, 1, 12}, {2002, 1, 12}},
    };
    for (const auto& c : cases) {
        TrendStep step = TrendStepAt(c.options, 12, c.j);
        EXPECT_EQ(step.periods, c.periods) << c.j;
        EXPECT_EQ(step.previous, c.previous) << c.j;
    }
}

}  // namespace
}  // namespace qrv::analysis
