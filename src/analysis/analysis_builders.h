// The analysis builders: they turn the analysed sheet itself into a
// structure, comparison or trend analysis, beside the analysis columns of the
// module state. The dialog frmVesmar reads its boxes into the option structs
// below, runs the checks, then BuildAnalysis.
//
// Every builder works on the sheet through the spreadsheet interface and
// raises qrv::Error when a spreadsheet call fails; the sheet may then be
// partly built, so the caller hands back the workbook it started from.
// Titles and messages pass through TransText; messages are shown with the
// process's MessageService.
#pragma once

#include <variant>

#include "analysis/analysis_state.h"
#include "analysis/formula_rewrite.h"
#include "platform/message_service.h"
#include "platform/spreadsheet.h"

namespace qrv::analysis {

// Structure analysis: the share in percent of each figure in the total cell.
struct StructureOptions {
    long year = 0;   // txtS(0)
    long start = 0;  // txtS(1): the start period, or the quarter number
    long end = 0;    // txtS(3): the end period (period class only)
    PeriodClass period_class = PeriodClass::Period;
};

// Comparison analysis: the report figure against a base figure.
struct ComparisonOptions {
    long year = 0;         // txtC(0)
    long period = 0;       // txtC(1): period or quarter number
    long base_year = 0;    // txtC(2), read for BaseKind::GivenPeriod only
    long base_period = 0;  // txtC(3), likewise
    BaseKind base_kind = BaseKind::YearStart;
    PeriodClass period_class = PeriodClass::Period;
};

// The columns inserted beside each analysis column by a structure and by a
// comparison analysis.
inline constexpr long kStructureColumns = 1;
inline constexpr long kComparisonColumns = 4;

// The source text of the error raised when the new columns would not fit
// into the sheet.
inline constexpr const char* kTooManyColumnsText = "分析表的列数超出了工作表能容纳的列数！";

// What a trend column shows (OptT index + 1).
enum class TrendKind { Absolute = 1, FixedBase = 2, Chain = 3 };

// Trend analysis: one column per period from the reference period on.
struct TrendOptions {
    long ref_year = 0;    // txtT(0)
    long ref_period = 0;  // txtT(1)
    long ana_year = 0;    // txtT(2)
    long ana_period = 0;  // txtT(3)
    TrendKind kind = TrendKind::Absolute;
    PeriodClass period_class = PeriodClass::Period;
};

// The options of the chosen method. The alternatives stand in the order of
// OptAnaWay, so the index of the one held is the AnalysisMethod.
using AnalysisOptions = std::variant<StructureOptions, ComparisonOptions, TrendOptions>;

// The checks of OK for a structure analysis, after the column lists were
// read: the end period not before the start (period class only: the end box
// is hidden in the other classes), `total_cell` (as typed in txtS(2)) not
// empty, naming a cell of the sheet that holds a number. Fills TotalCell,
// TotalRow and TotalCol of `state`. On the first failure shows its message
// through `messages` and returns False.
bool ValidateStructureOptions(Sheet& sheet, const StructureOptions& options,
                              const std::string& total_cell, AnalysisState& state,
                              MessageService& messages);

// The checks of OK for a trend analysis: the analysis year and period after
// the reference ones, and, in the period class, a known period count (a
// ledger that gives none would leave the steps undefined). Shows the message
// of the first failure through `messages` and returns False.
bool ValidateTrendOptions(const TrendOptions& options, long period_count, MessageService& messages);

// The number of new columns per analysis column of a trend analysis;
// 0 when the analysis period does not come after the reference period.
// REQUIRES: period_count > 0 in the period class (ValidateTrendOptions).
long TrendStepCount(const TrendOptions& options, long period_count);

// Removes every column that is in neither list, from the right, lowering the
// numbers of the listed columns (and, for a structure analysis, the total
// cell) that lay right of it. Does nothing when FixedCols is empty.
void RemoveUnlistedColumns(Sheet& sheet, AnalysisState& state, AnalysisMethod method);

// The builders, run after RemoveUnlistedColumns. The structure builder moves
// the total cell of `state` as it inserts columns left of it.
void BuildStructureAnalysis(Sheet& sheet, AnalysisState& state, const StructureOptions& options);
void BuildComparisonAnalysis(Sheet& sheet, const AnalysisState& state,
                             const ComparisonOptions& options);
// Raises qrv::Error 5 in the period class when state.PeriodCount is 0.
void BuildTrendAnalysis(Sheet& sheet, const AnalysisState& state, const TrendOptions& options);

// The whole OK sequence once the checks passed: grows the sheet by one spare
// column, removes the unlisted columns, runs the builder of `options`, and
// deletes the top cell of the last column. Raises qrv::Error 5 before the
// first insertion when the new columns would not fit into the sheet.
void BuildAnalysis(Sheet& sheet, AnalysisState& state, const AnalysisOptions& options);

}  // namespace qrv::analysis
