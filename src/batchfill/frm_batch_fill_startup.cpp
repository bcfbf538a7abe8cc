// The dialog's start-up, run once at the first timer tick after it is on
// screen, the query text the sheet keeps for the SQL page, and Cancel.
#include "analysis/cell_names.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "services/report_props.h"
#include "services/translate.h"

namespace qrv::batchfill {
namespace {

constexpr const char* kSqlTextProp = "SqlText";
constexpr const char* kSelfDsnProp = "__SelfDsn__";

}  // namespace

void FrmBatchFillCell::Timer1_Timer() {
    // Off first, so that the start-up runs exactly once even when it fails.
    C<forms::Timer>("Timer1").enabled = false;
    InitDialogDeferred();
}

void FrmBatchFillCell::InitDialogDeferred() {
    // A start cell the host gives outside the sheet shows as nothing; OK then
    // asks for a start position.
    if (context_.start_col >= 1 && context_.start_row >= 1)
        Box("TxtStartPos").SetText(analysis::CellName(context_.start_col, context_.start_row));
    forms::ComboBox& dsn = CmbDsn();
    dsn.AddItem(TransText("(当前账套)"));
    // Without the driver's list the dialog still works on the current account
    // set; the user is told why the other sets are missing.
    try {
        for (const std::string& name : context_.func_global.GetCsDsnList()) dsn.AddItem(name);
    } catch (const Error& e) {
        context_.messages.ShowMessage(TransText("取得账套列表失败：") + e.description());
    }
    EnsureRptProp(kSelfDsnProp, context_.book, context_.sheet_index);
    Box("TxtSql").SetText(LoadSqlText());
    TabGuide_Click();
    dsn.SetListIndex(0);
}

std::string FrmBatchFillCell::LoadSqlText() {
    const Variant text = GetRptProp(kSqlTextProp, context_.book, context_.sheet_index);
    return text.IsEmpty() || text.IsNull() ? "" : text.ToText();
}

void FrmBatchFillCell::SaveSqlText(const std::string& sSql) {
    SetRptProp(kSqlTextProp, Variant(sSql), context_.book, context_.sheet_index);
}

void FrmBatchFillCell::CmdCancel_Click() { Unload(); }

}  // namespace qrv::batchfill
