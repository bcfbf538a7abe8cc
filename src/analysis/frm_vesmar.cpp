/*
 * Runs the analysis dialog. It wires the option buttons and boxes, shows or hides the period
 * controls for the chosen period class, and checks each year or period box when it loses focus. On
 * OK it parses the column lists and options before building. The AnalysisState from AnalysisModule
 * carries the current year and period, the period count and the column lists between the dialog,
 * the checks and the builders. The column lists are emptied on load, before each validation and on
 * unload.
 */
#include "analysis/frm_vesmar.h"

#include <initializer_list>
#include <optional>

#include "analysis/column_lists.h"
#include "analysis/frm_vesmar_period.h"
#include "forms/captions.h"
#include "forms/wait_cursor.h"
#include "platform/text.h"
#include "services/translate.h"

namespace qrv::analysis {
namespace {

using forms::TextBox;

// The whole number a box shows; 0 when it shows no number or one outside
// the Long range.
long Number(const TextBox& box) {
    auto value = text::ParseNumber(box.Text());
    auto whole = value ? text::ToLong(*value) : std::nullopt;
    // An empty or non-numeric box gives 0 rather than failing.
    return whole.value_or(0);
}

void Show(std::initializer_list<forms::Control*> controls, bool shown) {
    for (forms::Control* c : controls) c->visible = shown;
}

}  // namespace

FrmVesmar::FrmVesmar(VesmarContext context) : Form("frmVesmar"), context_(context) {
    CreateControls();
    BindEvents();
}

void FrmVesmar::BindEvents() {
    // There are three method and three period-class buttons, and four base buttons. Each of the
    // four columns of year and period boxes shares one lost-focus check, whose index tells the
    // year boxes (0, 2) from the period boxes (1, 3).
    for (int i = 0; i < 3; ++i) {
        OptAnaWay(i).on_click = [this, i] { OptAnaWay_Click(i); };
        OptANAPeriod(i).on_click = [this, i] { OptANAPeriod_Click(i); };
    }
    for (int i = 0; i < 4; ++i) {
        OptC(i).on_click = [this, i] { OptC_Click(i); };
        for (auto* boxes : {&txtS, &txtT, &txtC}) {
            TextBox& box = (*boxes)(i);
            box.on_lost_focus = [this, &box, i] { YearPeriod_LostFocus(box, i); };
        }
    }
    // Only the start period boxes of structure and trend drive an end box; the comparison boxes
    // are independent.
    txtS(1).on_change = [this] { EndFollowsStart(txtS(1), txtS(3)); };
    txtT(1).on_change = [this] { EndFollowsStart(txtT(1), txtT(3)); };
    CmdOK().on_click = [this] { CmdOK_Click(); };
    CmdCancel().on_click = [this] { CmdCancel_Click(); };
}

void FrmVesmar::OnLoad() {
    TranslateCaptions();
    // The click handlers are called directly, so the frames match method 1 and the base controls
    // match index 0 before the boxes are filled.
    OptAnaWay_Click(1);
    OptC_Click(0);
    AnalysisState& state = AnalysisModule();
    const YearPeriod current = CurrentYearPeriod(state.CurYearPeriod);
    state.CurYear = current.year;
    state.CurPeriod = current.period;
    for (TextBox* box : {&txtC(0), &txtC(2), &txtT(0), &txtT(2), &txtS(0)})
        box->SetText(state.CurYear);
    // txtS(3) is left to the Change of txtS(1), which copies the period into
    // it when the end box follows the start box.
    for (TextBox* box : {&txtC(1), &txtC(3), &txtT(1), &txtT(3), &txtS(1)})
        box->SetText(state.CurPeriod);
    state.AnaCols.clear();
    state.FixedCols.clear();
}

void FrmVesmar::OnUnload() {
    AnalysisState& state = AnalysisModule();
    state.AnaCols.clear();
    state.FixedCols.clear();
}

void FrmVesmar::TranslateCaptions() {
    // The form font is the language's; a missing font loader leaves the
    // design font, as the dialog's set-up runs with errors ignored.
    try {
        SetFormFont(*this);
    } catch (const std::exception&) {
    }
    forms::TranslateCaptions(*this, TransText);
    Label1(21).caption = TransText("请键入以") + "\",\"" + TransText("或") + "\"-\"" +
                         TransText("相隔的分析范围") + "," +
                         TransText("(例如：1,3,5或B-D或1,3,4-8,9,10-12)");
}

int FrmVesmar::GetPeriodClass() const {
    // Option 0 gives class 1 and option 1 gives class 2; anything else, including no option
    // checked, gives class 3.
    if (OptANAPeriod(0).Value()) return 1;
    if (OptANAPeriod(1).Value()) return 2;
    return 3;
}

void FrmVesmar::OptAnaWay_Click(int index) {
    FrameANA(2).visible = index == 1;
    FrameANA(4).visible = index == 0;
    FrameANA(5).visible = index == 2;
}

void FrmVesmar::OptC_Click(int index) {
    // Only the fourth base, a given period, needs its own year and period boxes and labels.
    const bool given_base = index == 3;
    Show({&Label1(3), &Label1(4), &Label1(5), &Label1(6), &txtC(2), &txtC(3), &upC(2), &upC(3)},
         given_base);
    if (!given_base) return;
    switch (GetPeriodClass()) {
        case 1:
            Label1(6).caption = TransText("期");
            upC(3).SetMax(kMaxPeriods);
            break;
        case 2:
            Label1(6).caption = TransText("季");
            upC(3).SetMax(kQuartersPerYear);
            break;
        default:
            // In class 3 the given base has a year but no period, so the period label, box and
            // spinner are hidden again.
            Show({&Label1(5), &Label1(6), &txtC(3), &upC(3)}, false);
    }
}

void FrmVesmar::OptANAPeriod_Click(int index) {
    const bool by_year = index == 2;
    const bool by_quarter = index == 1;
    const int max = by_quarter ? kQuartersPerYear : kMaxPeriods;
    // The base period box follows the period class only while a given base is chosen.
    const bool given_base = OptC(3).Value();
    for (TextBox* box : {&txtT(1), &txtT(3), &txtS(1), &txtC(1)}) box->visible = !by_year;
    for (forms::UpDown* spinner : {&upT(1), &upT(3), &upS(1), &upC(1)}) {
        spinner->visible = !by_year;
        if (!by_year) spinner->SetMax(max);
    }
    Show({&txtC(3), &upC(3), &Label1(5), &Label1(6)}, given_base && !by_year);
    if (given_base && !by_year) upC(3).SetMax(max);
    Show({&Label1(1), &Label1(2), &Label1(9), &Label1(11), &Label1(12), &Label1(15), &Label1(16)},
         !by_year);
    if (!by_year) {
        const std::string unit = TransText(by_quarter ? "季" : "期");
        for (int i : {2, 6, 9, 12, 16, 23}) Label1(i).caption = unit;
    }
    Label1(8).visible = by_quarter;
    // The structure end period controls appear only in the first period class (index 0).
    Show({&Label2(), &Label1(23), &Label1(24), &txtS(3), &upS(2)}, index == 0);
    if (!by_quarter) return;
    // Switching to quarters resets the period boxes to 1, since a period above kQuartersPerYear
    // would fall outside the new spinner range.
    for (TextBox* box : {&txtT(1), &txtT(3), &txtS(1), &txtC(1)}) box->SetText("1");
    if (given_base) txtC(3).SetText("1");
}

long FrmVesmar::PeriodMaximum() const {
    switch (GetPeriodClass()) {
        case 1: {
            const long count = AnalysisModule().PeriodCount;
            // A period count of 0 or less falls back to kMaxPeriods.
            return count > 0 ? count : kMaxPeriods;
        }
        case 2:
            return kQuartersPerYear;
        default:
            return kMaxPeriods;
    }
}

void FrmVesmar::EndFollowsStart(TextBox& start, TextBox& end) {
    auto value = text::ParseNumber(start.Text());
    if (!value || *value < 1) return;
    // The period class copies periods below the last one; the last period
    // itself is left to the user, and so is the last quarter of a trend. The
    // structure end box is hidden in the quarter class and copies every
    // quarter, so that it always names the quarter chosen. The year class
    // has no start period.
    bool follows = false;
    switch (GetPeriodClass()) {
        case 1:
            follows = *value < PeriodMaximum();
            break;
        case 2:
            // With quarters, start 3 copies into either end box, while start 4 copies only into
            // txtS(3).
            follows = *value < kQuartersPerYear || (&end == &txtS(3) && *value == kQuartersPerYear);
            break;
        default:
            break;
    }
    if (follows) end.SetText(start.Text());
}

void FrmVesmar::YearPeriod_LostFocus(TextBox& box, int index) {
    if (&box == &txtS(2)) return;  // the total cell is checked on OK
    const AnalysisState& state = AnalysisModule();
    const bool year_box = index == 0 || index == 2;
    const std::string& fallback = year_box ? state.CurYear : state.CurPeriod;
    // A non-numeric text is replaced by the current year or period, and that fallback is then
    // range-checked like typed text.
    if (!text::IsNumeric(box.Text())) {
        ShowMessage("非法输入，请指定正确的年期！");
        box.SetText(fallback);
    }
    const double value = text::ParseNumber(box.Text()).value_or(0);
    const bool valid = year_box ? value >= kFirstYear && value <= kLastYear
                                : value >= 1 && value <= PeriodMaximum();
    if (valid) return;
    ShowMessage(year_box ? "年度输入错误！" : "期间输入错误！");
    box.SetText(fallback);
}

int FrmVesmar::SelectedIndex(const forms::ControlArray<forms::OptionButton>& options,
                             int count) const {
    for (int i = 0; i < count; ++i)
        if (options(i).Value()) return i;
    // With no option checked, the first one counts as chosen.
    return 0;
}

AnalysisMethod FrmVesmar::Method() const {
    return static_cast<AnalysisMethod>(SelectedIndex(OptAnaWay, 3));
}

AnalysisOptions FrmVesmar::ReadOptions() const {
    const auto period_class = static_cast<PeriodClass>(GetPeriodClass());
    // The comparison method falls through to the options built after the switch.
    switch (Method()) {
        case AnalysisMethod::Structure:
            return StructureOptions{Number(txtS(0)), Number(txtS(1)), Number(txtS(3)),
                                    period_class};
        case AnalysisMethod::Trend:
            return TrendOptions{Number(txtT(0)),
                                Number(txtT(1)),
                                Number(txtT(2)),
                                Number(txtT(3)),
                                static_cast<TrendKind>(SelectedIndex(OptT, 3) + 1),
                                period_class};
        case AnalysisMethod::Comparison:
            break;
    }
    return ComparisonOptions{Number(txtC(0)),
                             Number(txtC(1)),
                             Number(txtC(2)),
                             Number(txtC(3)),
                             static_cast<BaseKind>(SelectedIndex(OptC, 4) + 1),
                             period_class};
}

bool FrmVesmar::ValidateOptions() {
    AnalysisState& state = AnalysisModule();
    state.AnaCols.clear();
    state.FixedCols.clear();
    // The sheet is looked up again on each call through the context's book and sheet index.
    auto sheet = context_.book.SheetList().Item(context_.sheet_index);
    if (!ParseColumnLists(*sheet, txtCol(0).Text(), txtCol(1).Text(), state, context_.messages))
        return false;
    const AnalysisOptions options = ReadOptions();
    if (auto* o = std::get_if<StructureOptions>(&options))
        return ValidateStructureOptions(*sheet, *o, txtS(2).Text(), state, context_.messages);
    if (auto* o = std::get_if<TrendOptions>(&options))
        return ValidateTrendOptions(*o, state.PeriodCount, context_.messages);
    // Comparison options pass with no check beyond the column lists.
    return true;
}

void FrmVesmar::CmdOK_Click() {
    // The builders change the sheet step by step; a failure midway must not
    // hand back a half-built analysis, so the workbook is put back as it
    // was. A failed check hands back the workbook unchanged too.
    WaitCursor wait;
    // The flag is set only after validation passes, so an error from the checks is reported
    // without restoring the workbook, while an error from BuildAnalysis also calls restore.
    bool building = false;
    try {
        if (ValidateOptions()) {
            building = true;
            auto sheet = context_.book.SheetList().Item(context_.sheet_index);
            BuildAnalysis(*sheet, AnalysisModule(), ReadOptions());
        }
    } catch (const std::exception& e) {
        ReportException(context_.messages, e);
        if (building) context_.restore();
    }
    // The result is read after success, failure or a refused check alike, so the caller receives
    // the workbook as it stands once the handler ends.
    context_.result = context_.book.BookContent();
    Unload();
}

void FrmVesmar::CmdCancel_Click() { Unload(); }

void FrmVesmar::ShowMessage(const char* source_text) {
    context_.messages.ShowMessage(TransText(source_text));
}

}  // namespace qrv::analysis
