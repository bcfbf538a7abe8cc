// Comparison analysis: each analysis column set to a report period, with the
// base figure on its left and, on its right, the figure in percent of the
// base, the change and the change in percent.
#include <vector>

#include "analysis/analysis_builders.h"
#include "analysis/analysis_sheet.h"
#include "analysis/analysis_titles.h"
#include "analysis/cell_names.h"
#include "analysis/column_shift.h"
#include "services/translate.h"

namespace qrv::analysis {
namespace {

// A row that takes part, with the analysed cell's formula ("" for a typed
// number).
struct FigureRow {
    long row;
    std::string formula;
};

std::vector<FigureRow> FigureRows(Sheet& sheet, long col) {
    std::vector<FigureRow> rows;
    long last = sheet.MaxRow();
    for (long row = 2; row <= last; ++row) {
        auto cell = sheet.Cells(row, col);
        std::string formula = HasFormula(*cell) ? cell->Formula() : "";
        if (formula.empty() && !IsFigure(cell->CellValue())) continue;
        rows.push_back({row, std::move(formula)});
    }
    return rows;
}

void PutFormula(Sheet& sheet, long row, long col, const std::string& formula) {
    auto cell = sheet.Cells(row, col);
    cell->SetFormula(formula);
    cell->SetNumberFormat(kCellNumberFormat);
}

// The three computed columns right of the analysed column `figure`, whose
// base lies in the column before it.
void AddComputedColumns(Sheet& sheet, long figure, const std::vector<FigureRow>& rows) {
    struct Computed {
        const char* title;
        std::string (*formula)(long figure, long row);
    };
    static const Computed kComputed[] = {
        {"趋势（%）",
         [](long f, long r) { return "=" + CellName(f, r) + "*100/" + CellName(f - 1, r); }},
        {"增减额", [](long f, long r) { return "=" + CellName(f, r) + "-" + CellName(f - 1, r); }},
        {"增减（%）",
         [](long f, long r) { return "=" + CellName(f + 2, r) + "*100/" + CellName(f - 1, r); }},
    };
    long col = figure;
    for (const auto& computed : kComputed) {
        ++col;
        InsertAnalysisColumn(sheet, col, 1, TransText(computed.title), figure);
        for (const auto& r : rows) PutFormula(sheet, r.row, col, computed.formula(figure, r.row));
    }
}

}  // namespace

void BuildComparisonAnalysis(Sheet& sheet, const AnalysisState& state,
                             const ComparisonOptions& options) {
    long count = state.PeriodCount;
    PeriodTriple report = UnitTriple(options.period_class, options.year, options.period, count);
    PeriodTriple base =
        options.base_kind == BaseKind::GivenPeriod
            ? UnitTriple(options.period_class, options.base_year, options.base_period, count)
            : report;
    std::string note = PeriodNote(options.period_class, report, false);
    std::string base_title = BaseTitle(options.base_kind, options.period_class, base);
    for (std::size_t k = 0; k < state.AnaCols.size(); ++k) {
        long col = state.AnaCols[k] + kComparisonColumns * static_cast<long>(k);
        RewriteColumnPeriods(sheet, col, report);
        RelabelTitle(sheet, col, note);
        InsertAnalysisColumn(sheet, col, -1, base_title, col + 1);
        long figure = col + 1;
        auto rows = FigureRows(sheet, figure);
        for (const auto& r : rows) {
            std::string base_formula = RewriteFormulaForBase(r.formula, options.base_kind, base);
            PutFormula(sheet, r.row, col, ShiftFormulaColumns(base_formula, -1));
        }
        AddComputedColumns(sheet, figure, rows);
    }
}

}  // namespace qrv::analysis
