// The checks of the dialog's OK that concern the options of one method.
#include "analysis/analysis_builders.h"
#include "analysis/analysis_sheet.h"
#include "analysis/cell_names.h"
#include "analysis/trend_steps.h"
#include "platform/message_service.h"
#include "platform/text.h"
#include "services/translate.h"

namespace qrv::analysis {
namespace {

bool Refuse(MessageService& messages, const char* text) {
    messages.ShowMessage(TransText(text));
    return false;
}

}  // namespace

bool ValidateStructureOptions(Sheet& sheet, const StructureOptions& options,
                              const std::string& total_cell, AnalysisState& state,
                              MessageService& messages) {
    if (options.period_class == PeriodClass::Period && options.end < options.start)
        return Refuse(messages, "结构分析的开始期间不能大于结束期间！");
    if (text::Trim(total_cell).empty()) return Refuse(messages, "请指定分析总体！");
    if (!ParseCellName(sheet, total_cell, state.TotalRow, state.TotalCol))
        return Refuse(messages, "您指定的分析总体不存在，请重新指定！");
    // The formulas divide by the cell's name as the sheet writes it.
    state.TotalCell = CellName(state.TotalCol, state.TotalRow);
    // A formula whose value is not known yet (no value kept from the last
    // calculation) counts as a figure: it is computed when the report is. One
    // whose kept value is a text is no figure.
    auto cell = sheet.Cells(state.TotalRow, state.TotalCol);
    const Variant value = cell->CellValue();
    const bool figure = HasFormula(*cell) ? !value.IsString() || IsFigure(value) : IsFigure(value);
    if (!figure) return Refuse(messages, "您指定的分析总体不是数值型数据，请重新指定！");
    return true;
}

bool ValidateTrendOptions(const TrendOptions& o, long period_count, MessageService& messages) {
    if (o.ana_year < o.ref_year || (o.ana_year == o.ref_year && o.ref_period >= o.ana_period))
        return Refuse(messages, "分析年期必须大于原值年期！");
    if (!HasPeriodCount(o.period_class, period_count)) return Refuse(messages, kNoPeriodCountText);
    return true;
}

}  // namespace qrv::analysis
