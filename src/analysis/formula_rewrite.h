// Rewrites of report formulas as text: setting the year and periods of the
// report-function calls, and turning a formula into the base figure of a
// comparison. A call is rebuilt from its arguments:
//   1 what is fetched   kept
//   2 data type         kept ("" when absent); a base kind's code for kinds 1-3
//   3 currency          kept ("" when absent)
//   4-6 year, periods   set
//   7 source            kept ("" when absent)
// An argument that is absent or blank is written as "" (two quote
// characters); arguments past the seventh are kept after it. Nothing around
// the calls is touched, and a formula is never evaluated.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/report_calls.h"

namespace qrv::analysis {

// The base of a comparison (OptC index + 1): the year-start balance ("C",
// periods 1 to 1), the highest budget ("BG"), the lowest budget ("BD"), or
// the call's own figure in a given base period.
enum class BaseKind { YearStart = 1, HighestBudget = 2, LowestBudget = 3, GivenPeriod = 4 };

// A formula whose report calls are read once, to be set to many periods (a
// trend writes one formula per step from the same reference formula).
class PeriodRewriter {
  public:
    // `formula` is trimmed first.
    explicit PeriodRewriter(const std::string& formula);
    // The formula with every report-function call set to `periods`.
    std::string For(const PeriodTriple& periods) const;

  private:
    std::string formula_;
    std::vector<ReportCall> calls_;
};

// One call of ACCT, ACCTGROUP or ACCTCASH set to `periods`, as text.
std::string RewriteCallPeriods(const ReportCall& call, const PeriodTriple& periods);

// The trimmed formula with every report-function call set to `periods`.
std::string RewriteFormulaPeriods(const std::string& formula, const PeriodTriple& periods);

// One call of ACCT or ACCTGROUP as the base figure of `kind`; ACCTCASH calls
// come back as written (cash flows have no opening balance or budget).
std::string RewriteCallForBase(const ReportCall& call, BaseKind kind, const PeriodTriple& periods);

// The formula with every ACCT and ACCTGROUP call turned into the base figure
// of `kind`; "" stays "".
std::string RewriteFormulaForBase(const std::string& formula, BaseKind kind,
                                  const PeriodTriple& periods);

}  // namespace qrv::analysis
