// The split of the current period text for the analysis dialog.
#pragma once

#include <string>

namespace qrv::analysis {

struct YearPeriod {
    std::string year;
    std::string period;
};

// The year and the period of CurYearPeriod ("2001年3期" gives "2001" and
// "3", with the translated "年" and "期"). The placeholder "本年本期", and any
// text that does not hold a year and a period in that form, give today's
// calendar year and month.
YearPeriod CurrentYearPeriod(const std::string& cur_year_period);

}  // namespace qrv::analysis
