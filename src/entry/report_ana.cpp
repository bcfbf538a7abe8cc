#include "qrvvesmar/report_ana.h"

#include <algorithm>
#include <functional>

#include "analysis/frm_vesmar.h"
#include "batchfill/batch_fill_right.h"
#include "batchfill/frm_batch_fill_cell.h"
#include "entry/dialog_host.h"
#include "entry/module_state.h"
#include "expansion/expandable_check.h"
#include "expansion/item_expansion.h"
#include "platform/message_service.h"
#include "qrvvesmar/error.h"
#include "services/login_context.h"
#include "services/report_props.h"
#include "services/translate.h"
#include "sheet/limits.h"

namespace qrv {
namespace {

// Hands any failure of a method to the error service, so that nothing
// reaches the host.
void ReportFailure(const std::exception& failure) {
    ReportException(GlobalMessageService(), failure);
}

// The host's start cell lies in its sheet, while the engine's sheet is only as
// large as the cells it holds: grow it to hold that cell, so that a fill may
// start in the empty part of the sheet the user sees. A cell outside the
// sheet's limits is left to the dialog's check.
void GrowToHold(sheet::XwsControl& book, long sheet_index, long row, long col) {
    if (row < 1 || col < 1 || row > sheet::kMaxRows || col > sheet::kMaxCols) return;
    auto sheet = book.SheetList().Item(sheet_index);
    if (sheet->MaxRow() < row || sheet->MaxCol() < col)
        sheet->SetMaxRowCol(std::max(sheet->MaxRow(), row), std::max(sheet->MaxCol(), col));
}

// Loads the report into this thread's hidden spreadsheet and makes
// `sheet_index` the current sheet.
sheet::XwsControl& LoadReport(const Variant& vBlob, long sheet_index) {
    ModuleState& state = State();
    sheet::XwsControl& book = state.gfrmHost->XWS2;
    book.SetBookContent(vBlob);
    state.glSheetIndex = sheet_index;
    return book;
}

// Shows the tool's dialog until it unloads; the result slot holds what it
// handed back.
Variant ShowDialog(forms::Form& dialog) {
    dialog.ShowModal(CurrentDialogHost());
    dialog.Unload();
    return State().gvResult;
}

// Runs a method's body under its one error handler: a failure is reported
// and the method returns Empty.
template <class Body>
Variant Reported(Body body) {
    try {
        return body();
    } catch (const std::exception& failure) {
        ReportFailure(failure);
        return Variant();
    }
}

}  // namespace

ReportAna::ReportAna() {
    ModuleState& state = State();
    state.gvResult = Variant::Null();
    // A new host for this instance; the previous one is not used again.
    state.gfrmHost = std::make_unique<FrmXws>();
}

ReportAna::~ReportAna() = default;

Variant ReportAna::ReportAnalysis(const Variant& vBlob, long lSheetIndex) {
    ModuleState& state = State();
    // Each call starts without a result, so that a cancelled dialog returns
    // Null and never the workbook of an earlier call.
    state.gvResult = Variant::Null();
    return Reported([&] {
        InitFuncDriver();
        analysis::LoadCurrentPeriod();
        auto load = [&] {
            sheet::XwsControl& book = LoadReport(vBlob, lSheetIndex);
            SetRptProp("__RptIsAudit__", Variant("N"), book);
            return std::ref(book);
        };
        sheet::XwsControl& book = load();
        analysis::FrmVesmar dialog(
            {book, lSheetIndex, state.gvResult, GlobalMessageService(), [&] { load(); }});
        return ShowDialog(dialog);
    });
}

Variant ReportAna::RptBatchFill(const Variant& vBlob, long lSheetIndex, long lStartRow,
                                long lStartCol, bool IsCrRpt) {
    ModuleState& state = State();
    state.gvResult = Variant::Null();
    return Reported([&] {
        if (!IsCrRpt && !HasBatchFillRight()) {
            GlobalMessageService().ShowMessage(TransText("您没有执行批量填充操作的权限！"));
            return Variant();
        }
        InitFuncDriver();
        sheet::XwsControl& book = LoadReport(vBlob, lSheetIndex);
        GrowToHold(book, lSheetIndex, lStartRow, lStartCol);
        state.glStartRow = lStartRow;
        state.glStartCol = lStartCol;
        batchfill::FrmBatchFillCell dialog({book, lSheetIndex, lStartRow, lStartCol, state.gvResult,
                                            GlobalMessageService(), *state.goFuncInfo,
                                            *state.goFuncGlobal});
        return ShowDialog(dialog);
    });
}

Variant ReportAna::ExpandItem(const Variant& vBlob, long lSheetIndex, long lngMouseRow,
                              long lngMouseCol) {
    return Reported([&] {
        sheet::XwsControl& book = LoadReport(vBlob, lSheetIndex);
        if (CheckLoaded(book, lSheetIndex, lngMouseRow, lngMouseCol)) {
            auto sheet = book.SheetList().Item(lSheetIndex);
            const expansion::HeaderPositions positions{AcctCodeCol, ItemCodeCol, AcctCodeRow,
                                                       ItemCodeRow};
            expansion::ItemExpansion expansion(*sheet, positions, lngMouseRow, lngMouseCol,
                                               GetPropsString());
            // A code without the block's header above it is no item of a fill.
            if (expansion.Locate()) {
                expansion.Expand();
                State().gvResult = book.BookContent();
                return State().gvResult;
            }
        }
        GlobalMessageService().ShowMessage(TransText(expansion::kNotExpandableMessage));
        return Variant();
    });
}

bool ReportAna::CheckExpandItem(const Variant& vBlob, long lSheetIndex, long lngMouseRow,
                                long lngMouseCol) {
    sheet::XwsControl& book = LoadReport(vBlob, lSheetIndex);
    return CheckLoaded(book, lSheetIndex, lngMouseRow, lngMouseCol);
}

bool ReportAna::CheckLoaded(Spreadsheet& book, long sheet, long row, long col) {
    expansion::HeaderPositions positions;
    const bool expandable = expansion::CheckExpandable(book, sheet, row, col, positions);
    AcctCodeCol = positions.AcctCodeCol;
    ItemCodeCol = positions.ItemCodeCol;
    AcctCodeRow = positions.AcctCodeRow;
    ItemCodeRow = positions.ItemCodeRow;
    return expandable;
}

}  // namespace qrv
