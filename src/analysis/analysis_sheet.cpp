/*
 * Column helpers the analysis builders share, where row 1 holds titles and columns count from 1;
 * RemoveUnlistedColumns keeps the column numbers of AnalysisState in step with each deletion.
 */
#include "analysis/analysis_sheet.h"

#include <algorithm>

#include "analysis/analysis_builders.h"
#include "analysis/cell_names.h"
#include "analysis/formula_rewrite.h"

namespace qrv::analysis {
namespace {

bool Contains(const std::vector<long>& cols, long col) {
    return std::find(cols.begin(), cols.end(), col) != cols.end();
}

// Once column col is deleted, each listed column right of it moves one left: {2, 5} with col 3
// becomes {2, 4}.
void LowerAbove(std::vector<long>& cols, long col) {
    for (long& c : cols)
        if (c > col) --c;
}

}  // namespace

bool HasFormula(const Range& cell) {
    // A result that is not a Boolean counts as no formula.
    Variant has = cell.HasFormula();
    return has.type() == Variant::Type::Boolean && has.AsBool();
}

void RewriteColumnPeriods(Sheet& sheet, long col, const PeriodTriple& periods) {
    long rows = sheet.MaxRow();
    for (long row = 1; row <= rows; ++row) {
        auto cell = sheet.Cells(row, col);
        if (HasFormula(*cell)) cell->SetFormula(RewriteFormulaPeriods(cell->Formula(), periods));
    }
}

void RelabelTitle(Sheet& sheet, long col, const std::string& note) {
    auto cell = sheet.Cells(1, col);
    Variant title = cell->CellValue();
    // A numeric title is dropped, so title 12 with note "(2001年3期)" becomes just the note.
    std::string text = IsFigure(title) ? "" : title.ToText();
    cell->SetCellValue(Variant(text + note));
}

void FormatAnalysisColumn(Sheet& sheet, long col, long offset) {
    long model = col - offset;
    auto target = sheet.Cells(1, col);
    target->SetColumnWidth(sheet.Cells(1, model)->ColumnWidth());
    sheet.Cells(1, model)->EntireColumn()->Copy();
    // The analysis formats follow the pasted model formats so that they override the model's
    // number format and alignment.
    auto column = target->EntireColumn();
    column->PasteSpecial("PasteFormats");
    column->SetNumberFormat(kColumnNumberFormat);
    column->SetHorizontalAlignment("Right");
    column->SetVerticalAlignment("Center");
}

void InsertAnalysisColumn(Sheet& sheet, long col, long offset, const std::string& title,
                          long title_model) {
    InsertColumnAt(sheet, col);
    FormatAnalysisColumn(sheet, col, offset);
    auto cell = sheet.Cells(1, col);
    cell->SetCellValue(Variant(title));
    auto model = sheet.Cells(1, title_model);
    cell->SetHorizontalAlignment(model->HorizontalAlignment());
    cell->SetVerticalAlignment(model->VerticalAlignment());
}

void RemoveUnlistedColumns(Sheet& sheet, AnalysisState& state, AnalysisMethod method) {
    if (state.FixedCols.empty()) return;
    bool structure = method == AnalysisMethod::Structure;
    // Walks right to left, leaving out the spare last column, so a deletion never shifts a column
    // still to visit; FixedCols {1}, AnaCols {4}, MaxCol 6 deletes 5, 3 and 2 and leaves AnaCols
    // {2}.
    for (long col = sheet.MaxCol() - 1; col >= 1; --col) {
        // The structure total stays too: its column holds the divisor.
        if (Contains(state.FixedCols, col) || Contains(state.AnaCols, col) ||
            (structure && col == state.TotalCol))
            continue;
        LowerAbove(state.FixedCols, col);
        LowerAbove(state.AnaCols, col);
        // The total's own column is skipped above, so only columns left of it move it.
        if (structure && col < state.TotalCol) {
            --state.TotalCol;
            state.TotalCell = CellName(state.TotalCol, state.TotalRow);
        }
        sheet.Cells(1, col)->EntireColumn()->Delete();
    }
}

}  // namespace qrv::analysis
