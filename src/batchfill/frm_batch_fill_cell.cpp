/*
 * Sets up the batch-fill dialog. The constructor creates the controls and then wires each event to
 * its handler. OnLoad fills the formula and indent lists and resets the form-level state, and
 * TabGuide_Click swaps the controls of the guide page and the SQL page. Most handlers run through
 * Guarded, which reports an exception through the context's message service instead of letting it
 * leave the handler.
 */
#include "batchfill/frm_batch_fill_cell.h"

#include <initializer_list>

#include "forms/captions.h"
#include "services/translate.h"

namespace qrv::batchfill {

FrmBatchFillCell::FrmBatchFillCell(BatchFillContext context)
    : Form("frmBatchFillCell"), context_(context) {
    // The controls must exist before BindEvents, which finds each one by its design name.
    CreateControls();
    BindEvents();
}

void FrmBatchFillCell::Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        ReportException(context_.messages, e);
    }
}

void FrmBatchFillCell::ShowMessage(const std::string& source_text) {
    context_.messages.ShowMessage(TransText(source_text));
}

void FrmBatchFillCell::BindEvents() {
    // Every handler keeps the dialog open when it fails: the error is
    // reported and the user may go on or cancel.
    auto guard = [this](void (FrmBatchFillCell::*method)()) {
        // Wraps a member handler so that it runs inside Guarded; the member pointer is captured by
        // value.
        return [this, method] { Guarded([this, method] { (this->*method)(); }); };
    };
    TabGuide().on_click = guard(&FrmBatchFillCell::TabGuide_Click);
    cmbFormula().on_click = guard(&FrmBatchFillCell::cmbFormula_Click);
    CmbDsn().on_click = guard(&FrmBatchFillCell::CmbDsn_Click);
    cbItemClass().on_click = guard(&FrmBatchFillCell::cbItemClass_Click);
    C<forms::CommandButton>("cmdAdd").on_click = guard(&FrmBatchFillCell::cmdAdd_Click);
    C<forms::CommandButton>("cmdDel").on_click = guard(&FrmBatchFillCell::cmdDel_Click);
    // Double-clicking an account or item entry adds like cmdAdd; double-clicking the report list
    // deletes like cmdDel.
    lvwAcct().on_dbl_click = guard(&FrmBatchFillCell::cmdAdd_Click);
    lvwItem().on_dbl_click = guard(&FrmBatchFillCell::cmdAdd_Click);
    lvwRpt().on_dbl_click = guard(&FrmBatchFillCell::cmdDel_Click);
    Check("chkAcct").on_click = guard(&FrmBatchFillCell::chkAcct_Click);
    Check("chkItem").on_click = guard(&FrmBatchFillCell::chkItem_Click);
    Check("chkItemClass").on_click = guard(&FrmBatchFillCell::chkItemClass_Click);
    C<forms::CommandButton>("cmdExec").on_click = guard(&FrmBatchFillCell::cmdExec_Click);
    C<forms::CommandButton>("CmdDelItem").on_click = guard(&FrmBatchFillCell::CmdDelItem_Click);
    lvwResult().on_column_click = [this](int column) {
        Guarded([this, column] { lvwResult_ColumnClick(column); });
    };
    C<forms::CommandButton>("CmdOK").on_click = guard(&FrmBatchFillCell::CmdOK_Click);
    C<forms::CommandButton>("CmdCancel").on_click = guard(&FrmBatchFillCell::CmdCancel_Click);
    C<forms::Timer>("Timer1").on_timer = guard(&FrmBatchFillCell::Timer1_Timer);

    // The three source lists sort by the clicked column; lvwResult keeps its own column handler.
    for (forms::ListView* list : {&lvwAcct(), &lvwItem(), &lvwRpt()})
        list->on_column_click = [this, list](int column) {
            Guarded([this, list, column] { SortByColumn(*list, column); });
        };
    auto& bar = C<forms::PictureBox>("lbldiv");
    // The lbldiv bar's mouse handlers run without Guarded, and only the button and the x position
    // reach the move handler.
    bar.on_mouse_down = [this](int, int, int, int) { lbldiv_MouseDown(); };
    bar.on_mouse_move = [this](int button, int, int x, int) { lbldiv_MouseMove(button, x); };
    bar.on_mouse_up = [this](int, int, int, int) { lbldiv_MouseUp(); };

    struct CellToggle {
        const char* check;
        const char* box;     // enabled while ticked
        const char* choice;  // enabled while not ticked
    };
    for (const CellToggle& t : {CellToggle{"ChkCurrency", "txtCurrency", "cbCurrency"},
                                CellToggle{"chkYear", "txtYear", "cbYear"},
                                CellToggle{"chkStartPeriod", "txtStartPeriod", "cbStartPeriod"},
                                CellToggle{"chkEndPeriod", "txtEndPeriod", "cbEndPeriod"},
                                CellToggle{"chkType", "TxtType", "XWFlag"}}) {
        // Ticking a cell option enables its text box and disables the list or grid it replaces;
        // unticking does the reverse.
        Check(t.check).on_click = [this, t] {
            const bool ticked = Check(t.check).Value() == 1;
            C(t.box).enabled = ticked;
            C(t.choice).enabled = !ticked;
        };
    }
    // The source box stays usable in both states; ticking it takes the
    // account set and the organisation lists out of use.
    Check("chkDG").on_click = [this] {
        const bool ticked = Check("chkDG").Value() == 1;
        CmbDsn().enabled = !ticked;
        cmbGroup().enabled = !ticked;
    };
    // These lists change only by mouse or arrow keys, never by a typed letter.
    for (forms::ComboBox* combo :
         {&CmbDsn(), &cbItemClass(), &cbCurrency(), &cbYear(), &cbStartPeriod(), &cbEndPeriod()})
        combo->on_key_press = [](std::string& key) { key.clear(); };
}

void FrmBatchFillCell::OnLoad() {
    LoadCaptions();
    C<forms::Frame>("FraAuto").visible = true;
    BringToFront(C("FraAuto"));
    BringToFront(C("FraMore"));
    for (const char* function : {"ACCT", kCashFunction, "ACCTGROUP"})
        cmbFormula().AddItem(function);
    cmbFormula().SetListIndex(0);
    // Indent widths run from 0 to 4 blanks per level, with 0 at the start.
    for (const char* step : {"0", "1", "2", "3", "4"}) cmbView().AddItem(step);
    cmbView().SetText("0");
    // Timer1 is enabled here so that Timer1_Timer can run later, after the load.
    C<forms::Timer>("Timer1").enabled = true;
    // The chosen data types and both header flags start afresh on each load, before the type grid
    // is built.
    mcolDataTypes.clear();
    mbAcctHeader = true;
    mbItemHeader = true;
    FillTypeGrid();
}

void FrmBatchFillCell::LoadCaptions() {
    // A font loader that cannot be created leaves the design font.
    try {
        SetFormFont(*this);
    } catch (const std::exception&) {
    }
    forms::TranslateCaptions(*this, TransText);
    // The tool tips of the add and delete buttons are translated here, separately from the
    // captions.
    for (const char* button : {"cmdAdd", "cmdDel"}) {
        forms::Control& c = C(button);
        c.tool_tip_text = TransText(c.tool_tip_text);
    }
    for (forms::ListView* list : {&lvwCash(), &lvwRpt(), &lvwAcct(), &lvwItem(), &lvwResult()})
        for (forms::ColumnHeader& header : list->column_headers)
            header.text = TransText2(header.text);
    TabGuide().Tabs()[0].caption = TransText("批量定义");
    TabGuide().Tabs()[1].caption = TransText("SQL查询");
}

std::string FrmBatchFillCell::SelectedTab() const {
    // With no tab selected, the key is empty, so TabGuide_Click changes nothing.
    return TabGuide().SelectedIndex() < 0 ? "" : TabGuide().SelectedItem().key;
}

void FrmBatchFillCell::TabGuide_Click() {
    const std::string key = SelectedTab();
    if (key == "Guide") {
        for (const char* name :
             {"lblFormula", "cmbFormula", "lblHelp", "chkDG", "txtDG", "FraMore", "FraAuto"})
            C(name).visible = true;
        // ACCTGROUP shows the organisation pair and any other formula shows the account-set pair;
        // the pair not chosen is not hidden here.
        const bool group = cmbFormula().Text() == "ACCTGROUP";
        C(group ? "lblGroup" : "lblDsn").visible = true;
        C(group ? "cmbGroup" : "CmbDsn").visible = true;
        C("FraSql").visible = false;
        BringToFront(C("FraAuto"));
        BringToFront(C("FraMore"));
    } else if (key == "Sql") {
        // The SQL page hides both source pairs, chkDG and txtDG; any key other than Guide or Sql
        // does nothing.
        for (const char* name : {"FraAuto", "lblHelp", "FraMore", "lblFormula", "lblDsn",
                                 "lblGroup", "cmbFormula", "CmbDsn", "cmbGroup", "chkDG", "txtDG"})
            C(name).visible = false;
        C("FraSql").visible = true;
        BringToFront(C("FraSql"));
    }
}

}  // namespace qrv::batchfill
