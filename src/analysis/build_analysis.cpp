// The OK sequence of the analysis dialog once its checks have passed.
#include "analysis/analysis_builders.h"

namespace qrv::analysis {
namespace {

AnalysisMethod MethodOf(const AnalysisOptions& options) {
    return static_cast<AnalysisMethod>(options.index());
}

}  // namespace

void BuildAnalysis(Sheet& sheet, AnalysisState& state, const AnalysisOptions& options) {
    // A spare column at the right: RemoveUnlistedColumns starts left of it.
    sheet.SetMaxRowCol(sheet.MaxRow(), sheet.MaxCol() + 1);
    RemoveUnlistedColumns(sheet, state, MethodOf(options));
    if (auto* o = std::get_if<StructureOptions>(&options)) BuildStructureAnalysis(sheet, state, *o);
    if (auto* o = std::get_if<ComparisonOptions>(&options))
        BuildComparisonAnalysis(sheet, state, *o);
    if (auto* o = std::get_if<TrendOptions>(&options)) BuildTrendAnalysis(sheet, state, *o);
    sheet.Cells(1, sheet.MaxCol())->Delete();
}

}  // namespace qrv::analysis
