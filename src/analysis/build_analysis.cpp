// The OK sequence of the analysis dialog once its checks have passed.
#include "analysis/analysis_builders.h"
#include "qrvvesmar/error.h"
#include "services/translate.h"
#include "sheet/limits.h"

namespace qrv::analysis {
namespace {

AnalysisMethod MethodOf(const AnalysisOptions& options) {
    return static_cast<AnalysisMethod>(options.index());
}

// The columns the method inserts beside each analysis column.
long ColumnsPerAnalysisColumn(const AnalysisOptions& options, long period_count) {
    if (std::holds_alternative<StructureOptions>(options)) return kStructureColumns;
    if (std::holds_alternative<ComparisonOptions>(options)) return kComparisonColumns;
    return TrendStepCount(std::get<TrendOptions>(options), period_count);
}

// Refuses, before the first insertion, an analysis whose new columns would
// not fit into the sheet: inserting them one by one would run long and then
// fail once the figures reach the last column.
void RequireRoom(const Sheet& sheet, const AnalysisState& state, const AnalysisOptions& options) {
    const auto columns = static_cast<long>(state.AnaCols.size());
    if (columns == 0) return;
    const long room = static_cast<long>(sheet::kMaxCols) - sheet.MaxCol();
    if (ColumnsPerAnalysisColumn(options, state.PeriodCount) > room / columns)
        throw Error(errnum::kInvalidProcedureCall, TransText(kTooManyColumnsText));
}

}  // namespace

void BuildAnalysis(Sheet& sheet, AnalysisState& state, const AnalysisOptions& options) {
    // A spare column at the right: RemoveUnlistedColumns starts left of it.
    sheet.SetMaxRowCol(sheet.MaxRow(), sheet.MaxCol() + 1);
    RemoveUnlistedColumns(sheet, state, MethodOf(options));
    RequireRoom(sheet, state, options);
    if (auto* o = std::get_if<StructureOptions>(&options)) BuildStructureAnalysis(sheet, state, *o);
    if (auto* o = std::get_if<ComparisonOptions>(&options))
        BuildComparisonAnalysis(sheet, state, *o);
    if (auto* o = std::get_if<TrendOptions>(&options)) BuildTrendAnalysis(sheet, state, *o);
    sheet.Cells(1, sheet.MaxCol())->Delete();
}

}  // namespace qrv::analysis
