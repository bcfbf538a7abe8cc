// The analysis dialog on the desktop: the same clicks and typing on its real
// widgets as in an action file give the same workbook, the same messages and
// the same way out (a failed check closes it with the workbook unchanged,
// Cancel and Esc give nothing back).
#include <nlohmann/json.hpp>

#include "gui/desk_fixture.h"

namespace qrv::gui::testing {
namespace {

// One gesture, played as an action or on the widget: "click", "type"
// (+ text), "esc" (the Esc key on the dialog).
struct Step {
    const char* verb;
    const char* ref;
    const char* text;
};

std::string ActionsOf(const std::vector<Step>& steps) {
    nlohmann::json actions = nlohmann::json::array();
    for (const Step& step : steps) {
        if (std::string(step.verb) == "click") actions.push_back({{"click", step.ref}});
        if (std::string(step.verb) == "type")
            actions.push_back({{"type", step.ref}, {"text", step.text}});
    }  // Esc: the actions run out, which cancels as Esc does
    return actions.dump();
}

void PlayOnWidgets(FormDialog& dialog, const std::vector<Step>& steps) {
    for (const Step& step : steps) {
        const std::string verb = step.verb;
        if (verb == "click") ClickOn(dialog, step.ref);
        if (verb == "type") TypeInto(dialog, step.ref, QString::fromUtf8(step.text));
        if (verb == "esc") QTest::keyClick(&dialog, Qt::Key_Escape);
    }
}

enum class Outcome { kAnalysed, kUnchanged, kNothing };

struct Case {
    const char* name;
    std::vector<Step> steps;
    Outcome outcome;
    std::vector<std::string> boxes;
};

class AnalysisDialog : public DeskTest {
  protected:
    Variant Analyse() {
        ReportAna component;
        return component.ReportAnalysis(report_, 1);
    }
    const Variant report_ = cli::MakeSampleReport();
};

TEST_F(AnalysisDialog, WidgetsAndActionsGiveTheSameResult) {
    const Case cases[] = {
        {"structure",
         {{"click", "OptAnaWay(0)", ""},
          {"type", "txtS(2)", "C7"},
          {"type", "txtCol(1)", "C-F"},
          {"click", "CmdOK", ""}},
         Outcome::kAnalysed,
         {}},
        {"trend, chain",
         {{"click", "OptAnaWay(2)", ""},
          {"type", "txtT(1)", "1"},
          {"type", "txtT(3)", "3"},
          {"click", "OptT(2)", ""},
          {"type", "txtCol(0)", "A-B"},
          {"type", "txtCol(1)", "F"},
          {"click", "CmdOK", ""}},
         Outcome::kAnalysed,
         {}},
        {"structure without a total: the check fails and the dialog closes",
         {{"click", "OptAnaWay(0)", ""}, {"type", "txtCol(1)", "C-F"}, {"click", "CmdOK", ""}},
         Outcome::kUnchanged,
         {"请指定分析总体！"}},
        {"trend back in time",
         {{"click", "OptAnaWay(2)", ""},
          {"type", "txtT(0)", "2001"},
          {"type", "txtT(2)", "2000"},
          {"type", "txtCol(1)", "C"},
          {"click", "CmdOK", ""}},
         Outcome::kUnchanged,
         {"分析年期必须大于原值年期！"}},
        {"a year out of range, left: the box is reset, then Cancel",
         {{"type", "txtC(0)", "1800"}, {"click", "txtC(1)", ""}, {"click", "CmdCancel", ""}},
         Outcome::kNothing,
         {"年度输入错误！"}},
        {"Esc", {{"click", "OptAnaWay(2)", ""}, {"esc", "", ""}}, Outcome::kNothing, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Variant scripted = Scripted(ActionsOf(c.steps), [this] { return Analyse(); });
        const std::vector<std::string> scripted_boxes = std::move(boxes);
        boxes.clear();
        NextDialog([&c](FormDialog& dialog) { PlayOnWidgets(dialog, c.steps); });
        const Variant shown = Analyse();

        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(scripted_boxes, c.boxes);
        switch (c.outcome) {
            case Outcome::kAnalysed:
                ASSERT_EQ(shown.type(), Variant::Type::Blob);
                EXPECT_NE(Dump(shown), Dump(report_));
                EXPECT_EQ(Dump(shown), Dump(scripted));
                break;
            case Outcome::kUnchanged:
                ASSERT_EQ(shown.type(), Variant::Type::Blob);
                EXPECT_EQ(Dump(shown), Dump(report_));
                EXPECT_EQ(Dump(scripted), Dump(report_));
                break;
            case Outcome::kNothing:
                EXPECT_TRUE(shown.IsNull());
                EXPECT_TRUE(scripted.IsNull());
                break;
        }
        boxes.clear();
    }
}

// What the form's code sets shows at once: choosing the quarter class hides
// the structure's end row and writes "1" into the start box's widget.
TEST_F(AnalysisDialog, WidgetsFollowTheFormsCode) {
    NextDialog([](FormDialog& dialog) {
        ClickOn(dialog, "OptAnaWay(0)");
        EXPECT_TRUE(Widget(dialog, "txtS(3)")->isVisible());
        EXPECT_FALSE(Widget(dialog, "txtC(0)")->isVisible());  // the comparison frame went
        ClickOn(dialog, "OptANAPeriod(1)");
        EXPECT_FALSE(Widget(dialog, "txtS(3)")->isVisible());
        EXPECT_EQ(static_cast<QLineEdit*>(Widget(dialog, "txtS(1)"))->text(), "1");
        EXPECT_TRUE(Widget(dialog, "Label1(8)")->isVisible());  // "第" before the quarter
        // The spinner steps the box through the form: quarters stop at 4.
        for (int i = 0; i < 5; ++i)
            QTest::mouseClick(Widget(dialog, "upS(1)")->findChildren<QAbstractButton*>().at(0),
                              Qt::LeftButton);
        EXPECT_EQ(static_cast<QLineEdit*>(Widget(dialog, "txtS(1)"))->text(), "4");
        ClickOn(dialog, "CmdCancel");
    });
    EXPECT_TRUE(Analyse().IsNull());
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

}  // namespace
}  // namespace qrv::gui::testing
