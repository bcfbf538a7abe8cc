// The renderer builds every dialog of the tools: each control has its kind's
// widget, inside the widget of its container, at its design place, and the
// dialog draws in the form's font with the design's tooltips and access keys.
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <set>
#include <typeinfo>

#include "batchfill/frm_batch_fill_cell.h"
#include "forms/combo_box.h"
#include "forms/grid.h"
#include "forms/list_view.h"
#include "forms/tab_strip.h"
#include "forms/text_box.h"
#include "forms/user_input.h"
#include "gui/desk_fixture.h"
#include "gui/twips.h"

namespace qrv::gui::testing {
namespace {

// The Qt class drawn for each kind of control.
const char* ExpectedClass(const forms::Control& control) {
    using namespace forms;
    if (dynamic_cast<const Label*>(&control)) return "QLabel";
    if (auto* frame = dynamic_cast<const Frame*>(&control))
        return frame->border ? "QGroupBox" : "QWidget";
    if (dynamic_cast<const CommandButton*>(&control)) return "QPushButton";
    if (dynamic_cast<const CheckBox*>(&control)) return "QCheckBox";
    if (dynamic_cast<const OptionButton*>(&control)) return "QRadioButton";
    if (dynamic_cast<const PictureBox*>(&control)) return "QFrame";
    if (dynamic_cast<const UpDown*>(&control)) return "QWidget";
    if (auto* box = dynamic_cast<const TextBox*>(&control))
        return box->multi_line ? "QPlainTextEdit" : "QLineEdit";
    if (dynamic_cast<const ComboBox*>(&control)) return "QComboBox";
    if (dynamic_cast<const ListView*>(&control)) return "QTreeView";
    if (dynamic_cast<const Grid*>(&control)) return "QTableView";
    if (dynamic_cast<const TabStrip*>(&control)) return "QWidget";
    return "";
}

// Checks every control of the dialog; returns the kinds of control seen.
std::set<std::string> CheckEveryControl(FormDialog& dialog) {
    std::set<std::string> kinds;
    const forms::Form& form = dialog.Form();
    for (const auto& control : form.Controls()) {
        SCOPED_TRACE(control->Ref());
        const forms::Control& kind = *control;
        kinds.insert(typeid(kind).name());
        QWidget* widget = dialog.WidgetOf(*control);
        if (dynamic_cast<const forms::Timer*>(control.get()) != nullptr) {
            EXPECT_EQ(widget, nullptr);
            continue;
        }
        if (widget == nullptr) {
            ADD_FAILURE() << "no widget";
            continue;
        }
        EXPECT_STREQ(widget->metaObject()->className(), ExpectedClass(*control));
        QWidget* container = control->Container() != nullptr
                                 ? dialog.WidgetOf(*control->Container())
                                 : static_cast<QWidget*>(&dialog);
        EXPECT_EQ(widget->parentWidget(), container);
        EXPECT_EQ(widget->geometry(), DesignRect(*control, dialog.DpiX(), dialog.DpiY()));
        // Inside its container from its top-left corner on (a design may run a
        // few twips past the container's edge, as FraAuto does the form's).
        EXPECT_TRUE(container->rect().contains(widget->geometry().topLeft()));
        EXPECT_EQ(widget->isVisibleTo(&dialog), form.IsShown(*control));
        EXPECT_EQ(widget->isEnabled(), form.IsUsable(*control) || !form.IsShown(*control));
        EXPECT_EQ(widget->toolTip().toStdString(), control->tool_tip_text);
    }
    return kinds;
}

class Renderer : public DeskTest {};

TEST_F(Renderer, BuildsEveryControlOfBothDialogs) {
    std::set<std::string> kinds;
    const Variant report = cli::MakeSampleReport();
    const auto check = [&kinds](FormDialog& dialog) {
        EXPECT_EQ(dialog.font().family().toStdString(), dialog.Form().font.family);
        EXPECT_EQ(dialog.windowTitle().toStdString(), dialog.Form().caption);
        EXPECT_EQ(dialog.size(), QSize(TwipsToPixels(dialog.Form().width, dialog.DpiX()),
                                       TwipsToPixels(dialog.Form().height, dialog.DpiY())));
        kinds.merge(CheckEveryControl(dialog));
    };
    ReportAna component;
    NextDialog(check);
    EXPECT_TRUE(component.ReportAnalysis(report, 1).IsNull());
    NextDialog([&check](FormDialog& dialog) {
        EXPECT_TRUE(QTest::qWaitFor(
            [&dialog] { return dialog.Form().Item<forms::ListView>("lvwAcct").Count() > 0; }));
        check(dialog);
        // The access key of "生成项目(&S)：" focuses the list after it.
        EXPECT_EQ(static_cast<QLabel*>(Widget(dialog, "lblRpt"))->buddy(),
                  Widget(dialog, "lvwRpt"));
        EXPECT_EQ(static_cast<QPushButton*>(Widget(dialog, "cmdAdd"))->text(), "增加(&A)");
        EXPECT_TRUE(static_cast<QComboBox*>(Widget(dialog, "cmbView"))->isEditable());
        EXPECT_FALSE(static_cast<QComboBox*>(Widget(dialog, "cmbFormula"))->isEditable());
    });
    EXPECT_TRUE(component.RptBatchFill(report, 1, 10, 1).IsNull());
    EXPECT_EQ(kinds.size(), 13u) << "every kind of control of the toolkit";
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

// One fill through the widgets: two accounts clicked in the list, added,
// and OK, as the same actions in an action file.
TEST_F(Renderer, BatchFillThroughTheWidgetsAsScripted) {
    const Variant report = cli::MakeSampleReport();
    const auto fill = [&report] {
        ReportAna component;
        return component.RptBatchFill(report, 1, 10, 1);
    };
    const Variant scripted = Scripted(
        R"([{"select": "lvwAcct", "texts": ["1001", "1122"]}, {"click": "chkExpand"},
            {"click": "cmdAdd"}, {"click": "CmdOK"}])",
        fill);
    NextDialog([](FormDialog& dialog) {
        auto& accounts = dialog.Form().Item<forms::ListView>("lvwAcct");
        ASSERT_TRUE(QTest::qWaitFor([&accounts] { return accounts.Count() > 0; }));
        ClickRows(dialog, "lvwAcct", forms::RowsWithTexts(accounts, {"1001", "1122"}));
        ClickOn(dialog, "chkExpand");
        ClickOn(dialog, "cmdAdd");
        EXPECT_EQ(dialog.Form().Item<forms::ListView>("lvwRpt").Count(), 2);
        ClickOn(dialog, "CmdOK");
    });
    const Variant shown = fill();
    ASSERT_EQ(shown.type(), Variant::Type::Blob);
    EXPECT_NE(Dump(shown), Dump(report));
    EXPECT_EQ(Dump(shown), Dump(scripted));
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

}  // namespace
}  // namespace qrv::gui::testing
