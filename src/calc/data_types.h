// What one data type of a report function computes from the figures of an
// account set. docs/report-functions.md says it as an accountant checks it.
#pragma once

#include <optional>
#include <string>

#include "calc/ledger_figures.h"

namespace qrv::calc {

// A stretch of periods, [start, end], each given as (year, period).
struct PeriodRange {
    int start_year = 0, start_period = 0, end_year = 0, end_period = 0;
    int period_count = kMaxPeriods;  // periods in a year
};

// One figure to compute: the entry `id`, item (0: all), currency ("": all,
// in the base currency), of `type` (upper case) over `range`.
struct FigureQuery {
    std::int32_t id = 0, item = 0;
    std::string currency;
    std::string type;
    PeriodRange range;
};

// The figure; nullopt for a data type the dimension does not know. For
// kCashItem the types are Z, Y and S; otherwise those of the account
// functions.
std::optional<double> ComputeFigure(const LedgerFigures& figures, Dimension dimension,
                                    const FigureQuery& query);

}  // namespace qrv::calc
