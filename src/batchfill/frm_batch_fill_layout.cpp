// The design of frmBatchFillCell: every control with its container,
// position and size (twips), caption or design text. Captions are the
// Chinese source texts; Load translates them.
#include "batchfill/frm_batch_fill_cell.h"

namespace qrv::batchfill {
namespace {

using forms::CheckBox;
using forms::ComboBox;
using forms::ComboStyle;
using forms::Control;
using forms::Frame;
using forms::Label;
using forms::ListView;
using forms::TextBox;

// Default height in twips for every control placed without an explicit height; the help label
// below is given two of these rows, 600 twips.
constexpr int kRow = 300;  // height of a one-line control
constexpr int kBlue = 0x0000FF;

// Wraps the form's Add so each control is created, parented and positioned in one call. It keeps a
// reference to the form, so it must not outlive it.
class Designer {
  public:
    explicit Designer(forms::Form& form) : form_(form) {}

    // A null container puts the control directly on the form, as with cmbGroup and the bottom
    // line. The returned reference lets the caller set further properties.
    template <class T>
    T& Put(const char* name, Control* container, int left, int top, int width, int height = kRow) {
        T& control = form_.Add<T>(name, forms::kNoIndex, container);
        control.Move(left, top, width, height);
        return control;
    }

    Label& Caption(const char* name, Control* container, const char* caption, int left, int top,
                   int width) {
        Label& label = Put<Label>(name, container, left, top, width);
        label.caption = caption;
        return label;
    }

    CheckBox& Tick(const char* name, Control* container, const char* caption, int left, int top,
                   int width) {
        CheckBox& box = Put<CheckBox>(name, container, left, top, width);
        box.caption = caption;
        return box;
    }

    // Every combo made here is a drop-down list. cmbView is made with Put instead, so it can keep
    // the editable drop-down combo style.
    ComboBox& List(const char* name, Control* container, int left, int top, int width) {
        ComboBox& combo = Put<ComboBox>(name, container, left, top, width);
        combo.style = ComboStyle::kDropdownList;
        return combo;
    }

    // Columns are appended in the given order, with widths in twips. lvwResult is made with Put,
    // so it starts with no columns.
    ListView& Report(const char* name, Control* container, int left, int top, int width, int height,
                     std::initializer_list<std::pair<const char*, int>> columns) {
        ListView& list = Put<ListView>(name, container, left, top, width, height);
        for (const auto& [text, column_width] : columns)
            list.column_headers.push_back({text, column_width});
        return list;
    }

    // A "单元格" box: the check box and the text box it enables (disabled
    // until ticked).
    TextBox& CellBox(const char* check, const char* box, Control* container, const char* caption,
                     int left, int top, int check_width, int box_width) {
        // The text box starts where the check box ends. For example, chkAcct at left 0 and width
        // 1800 puts txtAcct at left 1800.
        Tick(check, container, caption, left, top, check_width);
        TextBox& text = Put<TextBox>(box, container, left + check_width, top, box_width);
        // ToggleCellOption enables the box only while its check box is ticked.
        text.enabled = false;
        return text;
    }

    // One line of the data options: label, list, "单元格" box.
    void OptionLine(const char* label, const char* caption, const char* combo, const char* check,
                    const char* box, Control* frame, int top) {
        // The label sits 30 twips lower than the list so their text lines up. Each line spans the
        // label at 120–1200, the list at 1200–2700, the check at 2760 and the box at 3600.
        Caption(label, frame, caption, 120, top + 30, 1080);
        List(combo, frame, 1200, top, 1500);
        CellBox(check, box, frame, "单元格", 2760, top, 840, 720);
    }

  private:
    forms::Form& form_;
};

}  // namespace

void FrmBatchFillCell::CreateControls() {
    caption = "批量填充";
    width = 11775;
    height = 7320;
    control_box = false;
    font = suite::FormFont{"宋体", 9, suite::kGb2312Charset};
    Designer d(*this);

    auto& tabs = d.Put<forms::TabStrip>("TabGuide", nullptr, 75, 45, 11685, 6315);
    tabs.AddTab("Guide", "批量定义");
    tabs.AddTab("Sql", "SQL查询");

    // The top line: report function, account set or organisation.
    auto& top = d.Put<Frame>("Frame1", nullptr, 3630, 85, 8085, 480);
    top.border = false;
    d.Caption("lblFormula", &top, "取数公式：", 0, 90, 900);
    d.List("cmbFormula", &top, 900, 60, 1250);
    d.Caption("lblDsn", &top, "取数账套：", 2940, 90, 900);
    d.List("CmbDsn", &top, 3840, 60, 1800);
    // The organisation label takes the account-set label's place and starts hidden.
    d.Caption("lblGroup", &top, "组织机构：", 2940, 90, 900).visible = false;
    // CellBox returns the text box, so this enables txtDG from the start, overriding the usual
    // disabled state.
    d.CellBox("chkDG", "txtDG", &top, "单元格", 5700, 60, 780, 600).enabled = true;
    // The organisation list sits on the form, over the account set's place.
    d.List("cmbGroup", nullptr, 7470, 90, 1800);

    // The batch-definition page.
    auto& page = d.Put<Frame>("FraAuto", nullptr, 90, 560, 11715, 3960);
    page.border = false;
    page.visible = false;
    d.Caption("lblAcct", &page, "科目：", 0, 120, 3000);
    // lvwAcct covers 0–3000 and lvwItem starts at 3105. The splitter lbldiv at 3022 sits in the
    // gap, and LayoutLists later resizes both lists around it.
    d.Report("lvwAcct", &page, 0, 360, 3000, 2805, {{"科目号", 1100}, {"科目名", 1800}});
    // The cash-flow list spans both the account and item areas and starts hidden.
    auto& cash = d.Report("lvwCash", &page, 45, 360, 6045, 2760,
                          {{"现金流量项目代码", 2000}, {"现金流量项目名称", 3900}});
    cash.visible = false;
    auto& bar = d.Put<forms::PictureBox>("lbldiv", &page, 3022, 420, 60, 2610);
    bar.mouse_pointer = forms::MousePointer::kSizeWestEast;
    bar.back_color = forms::kInactiveBorderColor;
    d.Caption("lblClass", &page, "核算类别：", 3105, 120, 960);
    auto& classes = d.List("cbItemClass", &page, 4065, 60, 1400);
    classes.tool_tip_text = "选择核算类别";
    // Entry 0 means the whole account list. With it chosen, LoadAccounts loads every account and
    // LoadItems leaves lvwItem empty.
    classes.AddItem("（全部）");
    classes.SetListIndex(0);
    d.CellBox("chkItemClass", "txtItemClass", &page, "单元格", 5500, 60, 780, 600);
    d.Report("lvwItem", &page, 3105, 360, 3000, 2775, {{"项目代码", 1100}, {"项目名称", 1800}});
    auto& add = d.Put<forms::CommandButton>("cmdAdd", &page, 6210, 1170, 1095, 375);
    add.caption = "增加(&A)";
    add.tool_tip_text = "增加到生成项目";
    auto& del = d.Put<forms::CommandButton>("cmdDel", &page, 6210, 1710, 1095, 375);
    del.caption = "删除(&D)";
    del.tool_tip_text = "从生成项目清除";
    d.Caption("lblRpt", &page, "生成项目(&S)：", 7425, 120, 4110);
    // These columns match sub-items 0 to 4 that Append fills: code, account name, item code, item
    // name and FuncArg.
    d.Report("lvwRpt", &page, 7425, 360, 4110, 2775,
             {{"科目代码", 1000},
              {"科目名称", 1300},
              {"核算项目代码", 1100},
              {"核算项目名称", 1300},
              {"公式", 2500}});
    d.CellBox("chkAcct", "txtAcct", &page, "单元格指定科目：", 0, 3240, 1800, 720);
    d.CellBox("chkItem", "txtItem", &page, "单元格指定核算项目", 2700, 3240, 1900, 720);
    d.Caption("lblView", &page, "分级缩进显示：", 7425, 3270, 1400);
    d.Put<ComboBox>("cmbView", &page, 8825, 3240, 720).style = ComboStyle::kDropdownCombo;
    d.Tick("chkView", &page, "生成项目时分级显示科目或项目名称", 0, 3600, 3600);
    // ToggleCellOption unticks and disables this box while any cell option is ticked.
    d.Tick("chkExpand", &page, "报表中能逐级展开下级明细", 3700, 3600, 3600);

    // The data options.
    auto& more = d.Put<Frame>("FraMore", nullptr, 75, 4475, 11670, 2190);
    // The cbCurrency accessor finds the combo that OptionLine has just added, so these settings
    // must follow that call.
    d.OptionLine("Label5", "货币：", "cbCurrency", "ChkCurrency", "txtCurrency", &more, 270);
    cbCurrency().tag = "货币";
    cbCurrency().tool_tip_text = "选择取数类型";
    d.OptionLine("lblYear", "年度：", "cbYear", "chkYear", "txtYear", &more, 690);
    d.OptionLine("lblStartPeriod", "开始期间：", "cbStartPeriod", "chkStartPeriod",
                 "txtStartPeriod", &more, 1110);
    d.OptionLine("lblEndPeriod", "结束期间：", "cbEndPeriod", "chkEndPeriod", "txtEndPeriod", &more,
                 1530);
    d.Caption("lblAcctMode", &more, "取数类型：", 4500, 300, 1000);
    d.Put<forms::Grid>("XWFlag", &more, 5500, 240, 3900, 1850).tag = "取数类型";
    d.Tick("chkType", &more, "单元格指定取数类型：", 9500, 270, 2100);
    // TxtType is made with Put rather than CellBox, so nothing shown here ties it to chkType; it
    // starts disabled.
    d.Put<TextBox>("TxtType", &more, 9500, 630, 900).enabled = false;

    // The SQL page.
    auto& sql = d.Put<Frame>("FraSql", nullptr, 90, 675, 11490, 5985);
    sql.border = false;
    sql.visible = false;
    d.Caption("Label2", &sql, "SQL查询语句：", 120, 0, 2400);
    d.Put<TextBox>("TxtSql", &sql, 120, 300, 9700, 1500).multi_line = true;
    d.Put<forms::CommandButton>("cmdExec", &sql, 9950, 300, 1400, 375).caption = "执行查询(&E)";
    d.Put<forms::CommandButton>("CmdDelItem", &sql, 9950, 780, 1400, 375).caption = "删除结果(&L)";
    d.Caption("Label3", &sql, "查询结果：", 120, 1920, 2400);
    d.Put<ListView>("lvwResult", &sql, 120, 2220, 11250, 3600);

    // The bottom line, on both pages.
    d.Tick("ChkHorizon", nullptr, "横向填充(&H)", 120, 6480, 1700);
    d.Caption("Label4", nullptr, "起始位置：", 1900, 6510, 1000);
    d.Put<TextBox>("TxtStartPos", nullptr, 2900, 6480, 800);
    auto& help =
        d.Caption("lblHelp", nullptr, "注：单元格为单元名如A1,B2，报表参数将引用单元格的值。", 3800,
                  6480, 4950);
    help.height = 2 * kRow;
    help.fore_color = kBlue;
    help.font = suite::FormFont{"MS Sans Serif", 8.25, suite::kAnsiCharset};
    auto& ok = d.Put<forms::CommandButton>("CmdOK", nullptr, 8850, 6480, 1275, 375);
    ok.caption = "确定";
    // With default_button set, Enter presses OK; with cancel_button set below, Esc presses Cancel.
    ok.default_button = true;
    auto& cancel = d.Put<forms::CommandButton>("CmdCancel", nullptr, 10250, 6480, 1275, 375);
    cancel.caption = "取消";
    cancel.cancel_button = true;
    // The timer is created with a one-millisecond interval and then switched off through a lookup
    // by name, so it does not fire until something enables it.
    d.Put<forms::Timer>("Timer1", nullptr, 0, 0, 0, 0).interval = 1;
    C<forms::Timer>("Timer1").enabled = false;
    // A zero-height frame, so it draws nothing and only holds a position.
    d.Put<Frame>("Frame3", nullptr, 0, 4575, 8055, 0);
}

}  // namespace qrv::batchfill
