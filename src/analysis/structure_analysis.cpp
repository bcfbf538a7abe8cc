// Structure analysis: beside each analysis column, the share in percent of
// each of its figures in the analysis total.
#include "analysis/analysis_builders.h"
#include "analysis/analysis_sheet.h"
#include "analysis/analysis_titles.h"
#include "analysis/cell_names.h"
#include "services/translate.h"

namespace qrv::analysis {
namespace {

// For the period class, the year, start and end are used as typed. Any other class turns the year
// and start into its periods through UnitTriple, using the period count, and ignores `end`.
PeriodTriple StructureTriple(const StructureOptions& o, long period_count) {
    if (o.period_class == PeriodClass::Period) return {o.year, o.start, o.end};
    return UnitTriple(o.period_class, o.year, o.start, period_count);
}

}  // namespace

void BuildStructureAnalysis(Sheet& sheet, AnalysisState& state, const StructureOptions& options) {
    PeriodTriple periods = StructureTriple(options, state.PeriodCount);
    std::string note = PeriodNote(options.period_class, periods, false);
    for (std::size_t i = 0; i < state.AnaCols.size(); ++i) {
        // share is the original column plus kStructureColumns per column handled so far, counting
        // this one. figure is the column just left of it, where the analysed figures now stand.
        long share = state.AnaCols[i] + kStructureColumns * static_cast<long>(i + 1);
        long figure = share - 1;
        RewriteColumnPeriods(sheet, figure, periods);
        InsertAnalysisColumn(sheet, share, 1, TransText("结构分析（%）"), figure);
        // A total at or right of the inserted column moves right by one, so TotalCell is renamed
        // to keep every share formula pointing at the total.
        if (state.TotalCol >= share) {
            ++state.TotalCol;
            state.TotalCell = CellName(state.TotalCol, state.TotalRow);
        }
        RelabelTitle(sheet, figure, note);
        long rows = sheet.MaxRow();
        // Rows start at 2, and only cells with a formula or a figure get a share. The share is
        // written as "=<figure cell>*100/<TotalCell>", in the number format kCellNumberFormat.
        for (long row = 2; row <= rows; ++row) {
            auto source = sheet.Cells(row, figure);
            if (!HasFormula(*source) && !IsFigure(source->CellValue())) continue;
            auto cell = sheet.Cells(row, share);
            cell->SetFormula("=" + CellName(figure, row) + "*100/" + state.TotalCell);
            cell->SetNumberFormat(kCellNumberFormat);
        }
    }
}

}  // namespace qrv::analysis
