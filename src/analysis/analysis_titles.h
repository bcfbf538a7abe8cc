// The titles of the analysis columns, in the login's language.
#pragma once

#include <string>

#include "analysis/analysis_state.h"
#include "analysis/formula_rewrite.h"

namespace qrv::analysis {

// The period of a new column: "2001年4期", "2001年2季", "2002年".
std::string UnitLabel(PeriodClass period_class, const PeriodTriple& periods);

// The note appended to the analysed column's title: "(2001年1-3期)",
// "(2001年3期)", "(2001年2季)", "(2001年)"; with `original` (trend
// analysis) "(2001年3期原值)", "(2001年2季原值)", "(2001年原值)".
std::string PeriodNote(PeriodClass period_class, const PeriodTriple& periods, bool original);

// The title of a comparison's base column: "年初数", "最高预算数",
// "最低预算数", or the unit label of the base period.
std::string BaseTitle(BaseKind kind, PeriodClass period_class, const PeriodTriple& base);

}  // namespace qrv::analysis
