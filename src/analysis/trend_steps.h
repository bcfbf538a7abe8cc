// The periods of the columns of a trend analysis.
#pragma once

#include "analysis/analysis_builders.h"

namespace qrv::analysis {

// The source text shown when a period-class trend meets a ledger that gave
// no period count.
inline constexpr const char* kNoPeriodCountText = "未取得每年的会计期间数，不能按期进行趋势分析！";

struct TrendStep {
    PeriodTriple periods;   // the figure of the step's column
    PeriodTriple previous;  // the period (quarter, year) before it, for chain analysis
};

// Step `j` (from 1) after the reference period of `options`.
// REQUIRES: period_count > 0 in the period class.
TrendStep TrendStepAt(const TrendOptions& options, long period_count, long j);

}  // namespace qrv::analysis
