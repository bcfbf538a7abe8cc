// The workbench as a person uses it: open the sample report, run a tool
// from the current cell, undo it, save; a file it cannot read or write is
// said in a box and changes nothing.
#include <QAction>
#include <QFile>
#include <fstream>

#include "forms/list_view.h"
#include "forms/user_input.h"
#include "gui/desk_fixture.h"
#include "gui/workbench_window.h"

namespace qrv::gui::testing {
namespace {

// Each test opens a fresh sample report from the temp directory in a new window. original_ keeps
// its dump as the baseline that undo, cancel and failed file actions must return to.
class Workbench : public DeskTest {
  protected:
    void SetUp() override {
        DeskTest::SetUp();
        sample_ = Path("sample.xlsx");
        const Variant report = cli::MakeSampleReport();
        const Bytes& bytes = report.AsBytes();
        // The sample's bytes go to a real file so OpenReport reads it as it would a person's file.
        // The ASSERT stops the test here if opening fails.
        std::ofstream(sample_, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
        ASSERT_TRUE(window_.OpenReport(QString::fromStdString(sample_)));
        original_ = Dump(window_.Document().Content());
    }

    // Reads a saved file back into a Blob variant so Dump can compare it with the window's
    // content. A failed open is reported by EXPECT and the test goes on.
    static Variant ReadFile(const std::string& path) {
        QFile file(QString::fromStdString(path));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
        const QByteArray bytes = file.readAll();
        return Variant(Bytes(bytes.begin(), bytes.end()));
    }

    std::string sample_;
    WorkbenchWindow window_;
    std::vector<std::string> original_;
};

TEST_F(Workbench, RunsAToolUndoesItAndSaves) {
    EXPECT_EQ(window_.Document().SheetCount(), 1);
    // A freshly opened report has no undo step.
    EXPECT_FALSE(window_.UndoAction()->isEnabled());
    // These are the same clicks and typing as the dialog test's first case, with the total at C7
    // and columns C-F. They are set before trigger because the dialog is shown during it.
    NextDialog([](FormDialog& dialog) {
        ClickOn(dialog, "OptAnaWay(0)");
        TypeInto(dialog, "txtS(2)", "C7");
        TypeInto(dialog, "txtCol(1)", "C-F");
        ClickOn(dialog, "CmdOK");
    });
    window_.AnalysisAction()->trigger();
    const std::vector<std::string> analysed = Dump(window_.Document().Content());
    EXPECT_NE(analysed, original_);
    EXPECT_TRUE(window_.Document().Modified());
    ASSERT_TRUE(window_.UndoAction()->isEnabled());

    // One undo brings back the opened report and leaves nothing more to undo.
    window_.UndoAction()->trigger();
    EXPECT_EQ(Dump(window_.Document().Content()), original_);
    EXPECT_FALSE(window_.UndoAction()->isEnabled());

    // Cancelled: the report stays and there is nothing to undo.
    NextDialog([](FormDialog& dialog) { ClickOn(dialog, "CmdCancel"); });
    window_.AnalysisAction()->trigger();
    EXPECT_EQ(Dump(window_.Document().Content()), original_);
    EXPECT_FALSE(window_.UndoAction()->isEnabled());

    // Saving the restored report writes the original cells, as the read-back dump shows, and
    // clears the modified flag.
    ASSERT_TRUE(window_.SaveReportAs(QString::fromStdString(Path("saved.xlsx"))));
    EXPECT_EQ(Dump(ReadFile(Path("saved.xlsx"))), original_);
    EXPECT_FALSE(window_.Document().Modified());
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

// A batch fill of an expandable block at the current cell, then the
// expansion of its first code, offered once the component's check says so.
TEST_F(Workbench, FillsAtTheCurrentCellThenExpands) {
    // Sheet 1, row 10, column 1 is the same place the renderer test gives RptBatchFill directly.
    window_.SetCurrentCell({1, 10, 1});
    NextDialog([](FormDialog& dialog) {
        auto& accounts = dialog.Form().Item<forms::ListView>("lvwAcct");
        // The account list fills after the dialog appears, so the clicks wait for its rows.
        ASSERT_TRUE(QTest::qWaitFor([&accounts] { return accounts.Count() > 0; }));
        ClickRows(dialog, "lvwAcct", forms::RowsWithTexts(accounts, {"1002"}));
        ClickOn(dialog, "chkExpand");
        ClickOn(dialog, "cmdAdd");
        ClickOn(dialog, "CmdOK");
    });
    window_.BatchFillAction()->trigger();
    const std::vector<std::string> filled = Dump(window_.Document().Content());
    ASSERT_NE(filled, original_);
    // The fill leaves the current cell on its first row.
    EXPECT_EQ(window_.CurrentCell().row, 10);

    window_.SetCurrentCell({1, 11, 1});  // the code 1002 under the header line
    // The expand action turns on only after the component's check of the new cell, so the test
    // waits for it. On the name cell below, a fixed 300 ms wait gives the same check time before
    // asserting it stays off.
    EXPECT_TRUE(QTest::qWaitFor([this] { return window_.ExpandAction()->isEnabled(); }));
    window_.ExpandAction()->trigger();
    EXPECT_GT(Dump(window_.Document().Content()).size(), filled.size());  // the sub-accounts

    window_.SetCurrentCell({1, 2, 2});  // a name: nothing to expand
    QTest::qWait(300);
    EXPECT_FALSE(window_.ExpandAction()->isEnabled());
    EXPECT_EQ(boxes, std::vector<std::string>{});
}

// Each failing open or save must show exactly one box mentioning "error". It must also leave the
// content and the document's path as the sample's.
TEST_F(Workbench, FilesItCannotUseLeaveTheReportAsItWas) {
    const std::string broken = Path("broken.xlsx");
    std::ofstream(broken) << "not a workbook";
    const struct {
        const char* what;
        std::function<bool()> act;
    } cases[] = {
        {"a file that is no workbook",
         [&] { return window_.OpenReport(QString::fromStdString(broken)); }},
        {"a file that is not there",
         [&] { return window_.OpenReport(QString::fromStdString(Path("absent.xlsx"))); }},
        {"a directory to save to",
         [&] { return window_.SaveReportAs(QString::fromStdString(dir_.string())); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Boxes are cleared per case so the size check counts only that case's box.
        boxes.clear();
        EXPECT_FALSE(c.act());
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_NE(boxes[0].find("error"), std::string::npos) << boxes[0];
        EXPECT_EQ(Dump(window_.Document().Content()), original_);
        EXPECT_EQ(window_.Document().Path().toStdString(), sample_);
    }
}

}  // namespace
}  // namespace qrv::gui::testing
