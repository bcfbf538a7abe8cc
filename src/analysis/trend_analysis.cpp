// Trend analysis: each analysis column set to a reference period, followed by
// one column per later period up to the analysis period, showing the figure,
// its difference from the reference, or its difference from the period
// before.
#include <vector>

#include "analysis/analysis_sheet.h"
#include "analysis/analysis_titles.h"
#include "analysis/column_shift.h"
#include "analysis/trend_steps.h"
#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "services/translate.h"

namespace qrv::analysis {
namespace {

std::string StepTitle(const TrendOptions& o, const TrendStep& step) {
    std::string title = UnitLabel(o.period_class, step.periods);
    if (o.kind == TrendKind::FixedBase) title += TransText("(定基差值)");
    if (o.kind == TrendKind::Chain) title += TransText("(环比差值)");
    return title;
}

// The step's figure N, less the compared figure R for the difference kinds.
// A total (R with SUM) or a plain reference (R without a call) adds up the
// differences of its own column, so it gets N alone.
std::string StepFormula(const TrendOptions& o, const TrendStep& step, const PeriodRewriter& formula,
                        const std::string& reference, long j) {
    std::string figure = ShiftFormulaColumns(formula.For(step.periods), j);
    if (o.kind == TrendKind::Absolute) return figure;
    std::string compared = o.kind == TrendKind::FixedBase ? reference : formula.For(step.previous);
    compared = text::Mid(compared, 2);
    if (compared.empty() || !text::InStr(compared, "(") || text::InStrNoCase(compared, "SUM"))
        return figure;
    bool compound = text::InStr(compared, "+") || text::InStr(compared, "-");
    return compound ? figure + "-(" + compared + ")" : figure + "-" + compared;
}

// Fills the step columns right of the reference column `col` from its
// formulas. Each reference formula is read once for all steps: the step
// columns were inserted right of it, so its references to its own column and
// those left of it are the same as before the insertions.
void FillSteps(Sheet& sheet, const TrendOptions& o, const std::vector<TrendStep>& steps, long col) {
    long rows = sheet.MaxRow();
    for (long row = 2; row <= rows; ++row) {
        auto source = sheet.Cells(row, col);
        if (!HasFormula(*source)) continue;
        std::string reference = source->Formula();
        PeriodRewriter formula(reference);
        for (long j = 1; j <= static_cast<long>(steps.size()); ++j)
            sheet.Cells(row, col + j)
                ->SetFormula(StepFormula(o, steps[j - 1], formula, reference, j));
    }
}

}  // namespace

void BuildTrendAnalysis(Sheet& sheet, const AnalysisState& state, const TrendOptions& options) {
    long count = state.PeriodCount;
    if (!HasPeriodCount(options.period_class, count))
        throw Error(errnum::kInvalidProcedureCall, TransText(kNoPeriodCountText));
    long steps = TrendStepCount(options, count);
    PeriodTriple reference =
        UnitTriple(options.period_class, options.ref_year, options.ref_period, count);
    std::string note = PeriodNote(options.period_class, reference, true);
    std::vector<TrendStep> trend;
    for (long j = 1; j <= steps; ++j) trend.push_back(TrendStepAt(options, count, j));
    for (std::size_t i = 0; i < state.AnaCols.size(); ++i) {
        long col = state.AnaCols[i] + steps * static_cast<long>(i);
        RewriteColumnPeriods(sheet, col, reference);
        RelabelTitle(sheet, col, note);
        for (long j = 1; j <= steps; ++j)
            InsertAnalysisColumn(sheet, col + j, 1, StepTitle(options, trend[j - 1]), col);
        FillSteps(sheet, options, trend, col);
    }
}

}  // namespace qrv::analysis
