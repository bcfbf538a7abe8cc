// frmVesmar: the report analysis dialog. The user chooses the method
// (structure, comparison, trend), the report period class, the years and
// periods, and the fixed and analysis columns; OK checks them, turns the
// analysed sheet into the analysis and hands the whole workbook to the
// result slot. Cancel leaves the slot alone.
//
// The dialog is a headless form (forms/form.h): every control is reachable
// by its design name ("txtCol(1)", "OptAnaWay(2)"), so a script or a view
// drives it through a DialogHost.
#pragma once

#include <functional>
#include <string>

#include "analysis/analysis_builders.h"
#include "analysis/analysis_state.h"
#include "forms/form.h"
#include "forms/text_box.h"
#include "platform/message_service.h"
#include "platform/spreadsheet.h"
#include "qrvvesmar/variant.h"

namespace qrv::analysis {

// Reads the current accounting year and period and the number of periods in
// a year from the accounting-function server (QRVReportFunc2.Acct,
// GetSysInfo with the login PropsString) into AnalysisModule():
// CurYearPeriod becomes "2001年3期" (the year, translated "年", the period,
// translated "期"), or the translated "本年本期" when the year or the period
// is not known; PeriodCount is replaced only when the server gives it.
// Never raises: a server that cannot be created or a call that fails gives
// 0 for that value.
void LoadCurrentPeriod();

// What the dialog works on and where its result goes. The entry method
// loads the report into `book` and reads `result` after the dialog is gone.
struct VesmarContext {
    Spreadsheet& book;
    long sheet_index;  // the analysed sheet, `Item` of the book's sheets
    Variant& result;   // receives the whole workbook on OK
    MessageService& messages;
    // Puts `book` back as the dialog found it, after a build that failed
    // midway. The entry method reloads the caller's report, which it holds
    // anyway, so no copy of the workbook is kept for a failure that rarely
    // comes.
    std::function<void()> restore;
};

class FrmVesmar : public forms::Form {
  public:
    explicit FrmVesmar(VesmarContext context);

    // 1 when the period class "期" is selected, 2 for "季", 3 for "年".
    int GetPeriodClass() const;

    // The checks of OK: the column lists, then those of the chosen method.
    // Shows the message of the first failure and returns False. Fills the
    // column lists and, for a structure analysis, the total cell of
    // AnalysisModule().
    bool ValidateOptions();

    // The control arrays and single controls, named as in the design.
    forms::ControlArray<forms::Frame> FrameANA{*this, "FrameANA"};
    forms::ControlArray<forms::OptionButton> OptAnaWay{*this, "OptAnaWay"};
    forms::ControlArray<forms::OptionButton> OptANAPeriod{*this, "OptANAPeriod"};
    forms::ControlArray<forms::OptionButton> OptC{*this, "OptC"};
    forms::ControlArray<forms::OptionButton> OptT{*this, "OptT"};
    forms::ControlArray<forms::TextBox> txtC{*this, "txtC"};
    forms::ControlArray<forms::TextBox> txtS{*this, "txtS"};
    forms::ControlArray<forms::TextBox> txtT{*this, "txtT"};
    forms::ControlArray<forms::TextBox> txtCol{*this, "txtCol"};
    forms::ControlArray<forms::UpDown> upC{*this, "upC"};
    forms::ControlArray<forms::UpDown> upS{*this, "upS"};
    forms::ControlArray<forms::UpDown> upT{*this, "upT"};
    forms::ControlArray<forms::Label> Label1{*this, "Label1"};
    forms::Label& Label2() const { return Item<forms::Label>("Label2"); }
    forms::CommandButton& CmdOK() const { return Item<forms::CommandButton>("CmdOK"); }
    forms::CommandButton& CmdCancel() const { return Item<forms::CommandButton>("CmdCancel"); }

  protected:
    void OnLoad() override;
    void OnUnload() override;

  private:
    // The design: every control with its design properties (frm_vesmar_layout.cpp).
    void CreateControls();
    void BindEvents();
    void TranslateCaptions();

    void OptAnaWay_Click(int index);
    void OptC_Click(int index);
    void OptANAPeriod_Click(int index);
    void EndFollowsStart(forms::TextBox& start, forms::TextBox& end);
    void YearPeriod_LostFocus(forms::TextBox& box, int index);
    void CmdOK_Click();
    void CmdCancel_Click();

    // The highest period number of the class: the period count (13 while the
    // ledger gives none), 4 quarters, or 13 in the year class.
    long PeriodMaximum() const;
    int SelectedIndex(const forms::ControlArray<forms::OptionButton>& options, int count) const;
    AnalysisMethod Method() const;
    AnalysisOptions ReadOptions() const;
    void ShowMessage(const char* source_text);

    VesmarContext context_;
};

}  // namespace qrv::analysis
