// The module state of the report analysis and the period arithmetic that the
// dialog and the builders share.
//
// The state lives for the thread (one copy per host thread, as all module
// state of the component): LoadCurrentPeriod fills the current period before
// the dialog opens, the dialog's checks fill the column lists and the total
// cell, and the builders read them and move the total cell as columns come
// and go.
#pragma once

#include <string>
#include <vector>

namespace qrv::analysis {

// The report period class chosen with OptANAPeriod (GetPeriodClass).
enum class PeriodClass { Period = 1, Quarter = 2, Year = 3 };

// The analysis method chosen with OptAnaWay; the values are its indexes.
enum class AnalysisMethod { Structure = 0, Comparison = 1, Trend = 2 };

struct AnalysisState {
    // Analysis column numbers, ascending and without repeats (the column
    // lists sort them so that each new column lands beside the column the
    // user meant).
    std::vector<long> AnaCols;
    // Fixed column numbers as typed. Empty when the fixed-column box was
    // empty: then no column is removed.
    std::vector<long> FixedCols;
    // The analysis total of a structure analysis ("B9"), its row and column.
    std::string TotalCell;
    long TotalRow = 0;
    long TotalCol = 0;
    // The current accounting year and period as one text ("2001年3期"), or
    // the translated "本年本期" when the ledger gave none.
    std::string CurYearPeriod;
    // Accounting periods in a year; 0 when the ledger gave none.
    long PeriodCount = 0;
    // The current year and period as texts; every year and period box of the
    // dialog falls back to them.
    std::string CurYear;
    std::string CurPeriod;
};

// Quarters in a year.
inline constexpr int kQuartersPerYear = 4;
// The highest period number a ledger has: the period spinners' limit.
inline constexpr int kMaxPeriods = 13;
// The years the year spinners offer.
inline constexpr int kFirstYear = 1950;
inline constexpr int kLastYear = 2100;

// Whether the steps of an analysis by period can be counted: the ledger gave
// its number of periods in a year, or the class is not the period class.
bool HasPeriodCount(PeriodClass period_class, long period_count);

// The analysis state of the calling thread.
AnalysisState& AnalysisModule();

// A year and a range of periods: the arguments 4 to 6 of a report function.
struct PeriodTriple {
    long year = 0;
    long start = 0;
    long end = 0;
    bool operator==(const PeriodTriple&) const = default;
};

// The periods of quarter `quarter` of `year`: 1 gives 1-3, 2 gives 4-6, 3
// gives 7-9, 4 gives 10 to the last period of the year (`period_count`).
// A quarter outside 1 to 4 gives start `quarter` and end 0.
PeriodTriple QuarterTriple(long year, long quarter, long period_count);

// The triple of one period box: period class (year, n, n), quarter class the
// quarter n, year class (year, 1, period_count).
PeriodTriple UnitTriple(PeriodClass period_class, long year, long n, long period_count);

// The quarter number of a quarter's start period: 1, 4, 7, 10 give 1, 2, 3, 4.
long QuarterNumber(long start_period);

}  // namespace qrv::analysis
