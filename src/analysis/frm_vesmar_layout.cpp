// The design of frmVesmar: every control with its container, position and
// size (twips), caption or design text, and the spinners' ranges. Captions
// are the Chinese source texts; Load translates them.
#include "analysis/frm_vesmar.h"

namespace qrv::analysis {
namespace {

using forms::Control;
using forms::Frame;
using forms::Label;
using forms::OptionButton;
using forms::TextBox;
using forms::UpDown;

// Every label, option button, year or period box and spinner is this tall; only the note
// Label1(20) is given twice this height below.
constexpr int kRow = 300;          // height of a one-line control
constexpr int kSpinWidth = 255;    // an up-down beside its box
constexpr int kYearWidth = 720;    // a four-digit year box
constexpr int kPeriodWidth = 480;  // a two-digit period box
constexpr int kBlue = 0x0000FF;

// One Label1 member: index is its control-array index, which does not follow the order on screen.
// The height is always kRow.
struct LabelSpec {
    int index;
    const char* caption;
    int left, top, width;
};

// A year or period box with the spinner that steps it.
struct BoxSpec {
    const char* box;
    int box_index;
    const char* spinner;
    int spinner_index;
    bool year;
    int left, top;
};

// Adds controls to the form by their design names, each inside the frame it is given.
class Designer {
  public:
    explicit Designer(forms::Form& form) : form_(form) {}

    // Every frame is a member of the one FrameANA array, and `index` picks which. Frames 2, 4 and
    // 5 are given the same rectangle.
    Frame& AddFrame(int index, const char* caption, int left, int top, int width, int height) {
        auto& frame = form_.Add<Frame>("FrameANA", index);
        frame.caption = caption;
        frame.Move(left, top, width, height);
        return frame;
    }

    void Labels(Frame& frame, std::initializer_list<LabelSpec> labels) {
        for (const LabelSpec& l : labels) {
            auto& label = form_.Add<Label>("Label1", l.index, &frame);
            label.caption = l.caption;
            label.Move(l.left, l.top, l.width, kRow);
        }
    }

    // Buttons are indexed from 0 in caption order, and each one is moved by step_left and step_top
    // from the one before. For example, OptAnaWay(2) lands at 360 + 2*2040 = 4440. Only the button
    // at `selected` is set.
    void Options(Frame& frame, const char* name, std::initializer_list<const char*> captions,
                 int selected, int left, int top, int width, int step_left, int step_top) {
        int i = 0;
        for (const char* caption : captions) {
            auto& option = form_.Add<OptionButton>(name, i, &frame);
            option.caption = caption;
            option.Move(left + i * step_left, top + i * step_top, width, kRow);
            if (i == selected) option.SetValue(true);
            ++i;
        }
    }

    // The spinner sits flush right of its box at left + width. For example, the period box txtC(1)
    // at 1830 has its spinner at 1830 + 480 = 2310. A year box takes 4 characters and starts at
    // "2001"; a period box takes 2 and starts at "1".
    void Boxes(Frame& frame, std::initializer_list<BoxSpec> boxes) {
        for (const BoxSpec& b : boxes) {
            auto& box = form_.Add<TextBox>(b.box, b.box_index, &frame);
            const int width = b.year ? kYearWidth : kPeriodWidth;
            box.Move(b.left, b.top, width, kRow);
            box.max_length = b.year ? 4 : 2;
            box.SetText(b.year ? "2001" : "1");
            auto& spinner = form_.Add<UpDown>(b.spinner, b.spinner_index, &frame);
            spinner.Move(b.left + width, b.top, kSpinWidth, kRow);
            spinner.buddy = &box;
            // The year range comes from kFirstYear and kLastYear. The period range is 1 to
            // kMaxPeriods, whatever the chosen period class.
            spinner.SetMax(b.year ? kLastYear : kMaxPeriods);
            spinner.SetMin(b.year ? kFirstYear : 1);
        }
    }

  private:
    forms::Form& form_;
};

}  // namespace

void FrmVesmar::CreateControls() {
    caption = "报表分析";
    width = 6570;
    height = 6060;
    control_box = false;
    font = suite::FormFont{"宋体", 9, suite::kGb2312Charset};
    Designer d(*this);

    Frame& method = d.AddFrame(0, "分析方法", 45, 135, 6405, 735);
    // Index 1 makes comparison analysis the method selected when the dialog opens.
    d.Options(method, "OptAnaWay", {"结构分析(&S)", "比较分析(&C)", "趋势分析(&T)"}, 1, 360, 300,
              1800, 2040, 0);

    Frame& classes = d.AddFrame(1, "报告期间类别", 4410, 1035, 2040, 2760);
    // Index 0 makes "期" the class selected when the dialog opens.
    d.Options(classes, "OptANAPeriod", {"期", "季", "年"}, 0, 480, 480, 1200, 0, 600);

    Frame& comparison = d.AddFrame(2, "选项", 90, 1035, 4200, 2760);
    d.Boxes(comparison, {{"txtC", 0, "upC", 0, true, 240, 360},
                         {"txtC", 1, "upC", 1, false, 1830, 360},
                         {"txtC", 2, "upC", 2, true, 840, 2190},
                         {"txtC", 3, "upC", 3, false, 2400, 2190}});
    d.Labels(comparison, {{0, "年", 1260, 390, 240},
                          {1, "第", 1560, 390, 240},
                          {2, "期", 2610, 390, 360},
                          {3, "基期：", 240, 2220, 600},
                          {4, "年", 1860, 2220, 240},
                          {5, "第", 2130, 2220, 240},
                          {6, "期", 3180, 2220, 360}});
    d.Options(
        comparison, "OptC",
        {"与年初比较(&A)", "与最高预算数比较(&Y)", "与最低预算数比较(&L)", "与指定基期比较(&F)"}, 0,
        240, 780, 3720, 0, 345);

    Frame& range = d.AddFrame(3, "分析范围", 90, 3870, 6360, 1680);
    d.Labels(range, {{17, "固定列", 240, 390, 840},
                     {18, "分析列", 240, 750, 840},
                     {21, "", 240, 1080, 5880},
                     {22, "注：固定列为空，表示所有列都显示在分析表中。", 240, 1350, 5880}});
    // txtCol(0) at top 360 and txtCol(1) at top 720 line up with the labels "固定列" and "分析列".
    for (int i = 0; i < 2; ++i)
        Add<TextBox>("txtCol", i, &range).Move(1080, 360 + i * 360, 5040, kRow);

    Frame& structure = d.AddFrame(4, "选项", 90, 1035, 4200, 2760);
    // txtS(1) is the start period and txtS(3) the end period. Index 2 is left free for the total
    // box added below.
    d.Boxes(structure, {{"txtS", 0, "upS", 0, true, 1200, 360},
                        {"txtS", 1, "upS", 1, false, 1200, 780},
                        {"txtS", 3, "upS", 2, false, 1200, 1200}});
    d.Labels(structure, {{7, "年", 2220, 390, 240},
                         {8, "第", 240, 810, 960},
                         {9, "期", 1980, 810, 360},
                         {24, "结束期间：", 240, 1230, 960},
                         {23, "期", 1980, 1230, 360},
                         {19, "分析总体", 240, 1650, 960},
                         {20, "注：分析总体指结构分析所参考的单元格如:B9", 240, 2040, 3720}});
    // The start-period caption comes from Label2, which is placed where the hidden Label1(8)
    // stands.
    Label1(8).visible = false;
    Label1(20).fore_color = kBlue;
    Label1(20).height = 2 * kRow;
    auto& start_label = Add<Label>("Label2", forms::kNoIndex, &structure);
    start_label.caption = "开始期间：";
    start_label.Move(240, 810, 960, kRow);
    // The total box has no spinner and no max_length, so any cell name can be typed into it.
    auto& total = Add<TextBox>("txtS", 2, &structure);
    total.Move(1200, 1620, 1200, kRow);

    Frame& trend = d.AddFrame(5, "选项", 90, 1035, 4200, 2760);
    d.Boxes(trend, {{"txtT", 0, "upT", 0, true, 240, 360},
                    {"txtT", 1, "upT", 1, false, 1830, 360},
                    {"txtT", 2, "upT", 2, true, 240, 1200},
                    {"txtT", 3, "upT", 3, false, 1830, 1200}});
    d.Labels(trend, {{10, "年", 1260, 390, 240},
                     {11, "第", 1560, 390, 240},
                     {12, "期", 2610, 390, 360},
                     {13, "至：", 240, 810, 480},
                     {14, "年", 1260, 1230, 240},
                     {15, "第", 1560, 1230, 240},
                     {16, "期", 2610, 1230, 360}});
    d.Options(trend, "OptT", {"绝对数分析(&J)", "定基分析(&D)", "环比分析(&H)"}, 0, 240, 1620, 3720,
              0, 330);

    // The two buttons are single controls, so they are added without an index and are reached
    // through CmdOK() and CmdCancel().
    auto& ok = Add<forms::CommandButton>("CmdOK");
    ok.caption = "确定(&O)";
    ok.Move(3510, 5670, 1275, 375);
    auto& cancel = Add<forms::CommandButton>("CmdCancel");
    cancel.caption = "取消(&X)";
    cancel.Move(4950, 5670, 1275, 375);
    cancel.cancel_button = true;  // Esc cancels, as the only other way out
}

}  // namespace qrv::analysis
