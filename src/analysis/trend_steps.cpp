/*
 * Turns a trend's reference and analysis periods into columns. TrendStepCount gives the number of
 * steps between the two periods, and TrendStepAt maps step j to its period and the one before it.
 * Both count by period, by quarter or by year, and both take the ledger's period count from the
 * caller.
 */
#include "analysis/trend_steps.h"

#include <algorithm>

namespace qrv::analysis {

long TrendStepCount(const TrendOptions& o, long period_count) {
    long years = o.ana_year - o.ref_year;
    long steps = 0;
    switch (o.period_class) {
        case PeriodClass::Period:
            // With 12 periods, reference 2022 period 11 and analysis 2023 period 2 give 1*12 + 2 -
            // 11 = 3 steps.
            steps = years * period_count + o.ana_period - o.ref_period;
            break;
        case PeriodClass::Quarter:
            steps = years * kQuartersPerYear + o.ana_period - o.ref_period;
            break;
        case PeriodClass::Year:
            steps = years;
            break;
    }
    // An analysis period before the reference gives 0 steps, never a negative count.
    return std::max(steps, 0L);
}

TrendStep TrendStepAt(const TrendOptions& o, long period_count, long j) {
    // t counts periods zero-based from the reference year's first period. With reference period 11
    // of 12, j = 2 gives t = 12, so year + 1 and p = 1, whose previous is period 12 of the year
    // before.
    long t = o.ref_period - 1 + j;
    switch (o.period_class) {
        case PeriodClass::Period: {
            long year = o.ref_year + t / period_count;
            long p = t % period_count + 1;
            PeriodTriple previous = p == 1 ? PeriodTriple{year - 1, period_count, period_count}
                                           : PeriodTriple{year, p - 1, p - 1};
            return {{year, p, p}, previous};
        }
        case PeriodClass::Quarter: {
            long year = o.ref_year + t / kQuartersPerYear;
            long q = t % kQuartersPerYear + 1;
            PeriodTriple previous = q == 1 ? QuarterTriple(year - 1, kQuartersPerYear, period_count)
                                           : QuarterTriple(year, q - 1, period_count);
            return {QuarterTriple(year, q, period_count), previous};
        }
        case PeriodClass::Year:
            break;
    }
    long year = o.ref_year + j;
    return {{year, 1, period_count}, {year - 1, 1, period_count}};
}

}  // namespace qrv::analysis
