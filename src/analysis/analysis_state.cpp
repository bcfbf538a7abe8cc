/*
 * Per-thread analysis state and the mapping of a period box to the year and period range of a
 * report function.
 */
#include "analysis/analysis_state.h"

namespace qrv::analysis {

AnalysisState& AnalysisModule() {
    thread_local AnalysisState state;
    return state;
}

bool HasPeriodCount(PeriodClass period_class, long period_count) {
    return period_class != PeriodClass::Period || period_count > 0;
}

PeriodTriple QuarterTriple(long year, long quarter, long period_count) {
    switch (quarter) {
        case 1:
        case 2:
        case 3:
            return {year, quarter * 3 - 2, quarter * 3};
        // Quarter q spans periods 3q-2 to 3q; quarter 4 ends at period_count, so a count of 0
        // gives (year, 10, 0).
        case 4:
            return {year, 10, period_count};
        default:
            return {year, quarter, 0};
    }
}

PeriodTriple UnitTriple(PeriodClass period_class, long year, long n, long period_count) {
    switch (period_class) {
        case PeriodClass::Period:
            return {year, n, n};
        case PeriodClass::Quarter:
            return QuarterTriple(year, n, period_count);
        case PeriodClass::Year:
            break;
    }
    return {year, 1, period_count};
}

// Integer division: 1, 4, 7, 10 give 1 to 4, but a period such as 3 gives 2.
long QuarterNumber(long start_period) { return start_period / 3 + 1; }

}  // namespace qrv::analysis
