/*
 * Drives the ReportAna component in-process through the analysis, the batch fill, and the check
 * and expansion of a filled item. Each call takes a workbook as a blob and returns a new blob,
 * Null when the dialog is cancelled, or Empty when something fails. A scripted host plays each
 * dialog from JSON actions. It is installed with SetDialogHost only around one call and cleared
 * afterwards, because the host lives on the stack. The fixture logs in as admin against a demo
 * ledger and swaps in a recording message service, so refusals land in its messages list and
 * failures in its errors list, which the tests count.
 */
#include "qrvvesmar/report_ana.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "entry/dialog_host.h"
#include "entry/module_state.h"
#include "forms/scripted_host.h"
#include "platform/message_service.h"
#include "services/login_fixture.h"
#include "services/report_props.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/stand_ins.h"

namespace qrv {
namespace {

// A demo ledger, the suite's servers on it, a recording message service,
// and a one-sheet report: a title row, two report figures and their total.
class ReportAnaTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory is named by process id so concurrent test processes do not share a ledger;
        // TearDown removes it, so the ledger is built again for the next test.
        dir_ = std::filesystem::temp_directory_path() / ("qrv_entry_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        auto ledger = suite::TargetLocation((dir_ / "ledger.db").string(), "public");
        if (!std::filesystem::exists(dir_ / "ledger.db")) suite::BuildDemoLedger(ledger, 0);
        // Registration runs before each test because FailuresAreReportedAndReturnEmpty unregisters
        // the function driver; registering again restores it for the tests after.
        suite::RegisterServiceStandIns(GlobalObjectFactory());
        suite::RegisterLedgerServers(GlobalObjectFactory());
        // The driver kept from an earlier test belongs to that test's servers.
        State().goFuncInfo.reset();
        login_ = std::make_unique<testing::ScopedLogin>(
            Variant(suite::LocationProps(ledger) + "UserName=admin"));
        // The service in place before is kept and put back in TearDown.
        previous_ = InstallMessageService(std::make_unique<RecordingMessageService>());
        // Cells take (row, column): B1 is the title, B2 and B3 are ACCT figures and B4 is their
        // sum.
        auto sheet = report_.SheetList().Item(1);
        sheet->Cells(1, 2)->SetCellValue(Variant("金额"));
        sheet->Cells(2, 2)->SetFormula("=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
        sheet->Cells(3, 2)->SetFormula("=ACCT(\"1002\",\"Y\",\"\",0,0,0,\"\")");
        sheet->Cells(4, 2)->SetFormula("=B2+B3");
    }
    void TearDown() override {
        // Clearing the host again covers a call that threw before the helper could clear it.
        SetDialogHost(nullptr);
        InstallMessageService(std::move(previous_));
        std::filesystem::remove_all(dir_);
    }

    RecordingMessageService& Messages() {
        return static_cast<RecordingMessageService&>(GlobalMessageService());
    }

    // Runs the analysis on the report with the dialog played by `json`.
    Variant Run(ReportAna& component, const std::string& json, const Variant& blob) {
        // The host is destroyed when this returns, so the global pointer must be reset before
        // that.
        forms::ScriptedHost host(forms::ParseActions(json));
        SetDialogHost(&host);
        Variant result = component.ReportAnalysis(blob, 1);
        SetDialogHost(nullptr);
        return result;
    }
    Variant Report() { return report_.BookContent(); }

    std::filesystem::path dir_;
    std::unique_ptr<testing::ScopedLogin> login_;
    std::unique_ptr<MessageService> previous_;
    sheet::XwsControl report_;
};

constexpr const char* kComparison =
    R"js([{"type": "txtCol(1)", "text": "2"}, {"click": "CmdOK"}])js";

TEST_F(ReportAnaTest, ConfirmedAnalysisReturnsTheChangedWorkbook) {
    ReportAna component;
    Variant result = Run(component, kComparison, Report());
    ASSERT_EQ(result.type(), Variant::Type::Blob);
    sheet::XwsControl back;
    back.SetBookContent(result);
    auto sheet = back.SheetList().Item(1);
    // The year start of period 3 of 2001 in the new column B, the figure in C.
    EXPECT_EQ(sheet->Cells(2, 2)->Formula(), "=ACCT(\"1001\",\"C\",\"\",2001,1,1,\"\")");
    EXPECT_EQ(sheet->Cells(2, 3)->Formula(), "=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")");
    // D2 compares the two columns: C2*100/B2, the figure as a percentage of the year start.
    EXPECT_EQ(sheet->Cells(2, 4)->Formula(), "=C2*100/B2");
    EXPECT_EQ(GetRptProp("__RptIsAudit__", back), Variant("N"));
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(ReportAnaTest, CancelReturnsNullEvenAfterAnEarlierConfirmedCall) {
    ReportAna component;
    // "[]" plays no action, so the dialog closes without OK and the result is Null, not Empty.
    EXPECT_TRUE(Run(component, "[]", Report()).IsNull());
    EXPECT_EQ(Run(component, kComparison, Report()).type(), Variant::Type::Blob);
    // The earlier result is never handed back for a cancelled dialog.
    EXPECT_TRUE(Run(component, "[]", Report()).IsNull());
}

TEST_F(ReportAnaTest, FailuresAreReportedAndReturnEmpty) {
    ReportAna component;
    Variant broken(Bytes{'n', 'o', 't', ' ', 'a', ' ', 'z', 'i', 'p'});
    // Bytes that are no zip archive fail to load, so Empty comes back and one error is recorded;
    // the counts below are cumulative.
    EXPECT_TRUE(Run(component, kComparison, broken).IsEmpty());
    ASSERT_EQ(Messages().errors.size(), 1u);
    // A dialog action the form cannot take is reported the same way.
    EXPECT_TRUE(Run(component, R"js([{"click": "NoSuchButton"}])js", Report()).IsEmpty());
    EXPECT_EQ(Messages().errors.size(), 2u);
    // So is a missing report-function driver.
    GlobalObjectFactory().Unregister("QRVFuncDriver2.GlobalObj");
    EXPECT_TRUE(Run(component, kComparison, Report()).IsEmpty());
    EXPECT_EQ(Messages().errors.size(), 3u);
}

TEST_F(ReportAnaTest, EachInstanceGetsItsOwnHostForm) {
    ReportAna first;
    // Constructing a ReportAna replaces the global host form, so after the second instance
    // State().gfrmHost no longer holds the first instance's form.
    FrmXws* host = State().gfrmHost.get();
    ReportAna second;
    EXPECT_NE(State().gfrmHost.get(), host);
    Variant answer;
    State().gfrmHost->Notify("Query", "CrashMerge", Variant(), Variant(), Variant(), answer);
    EXPECT_EQ(answer, Variant(true));
    Variant values(VariantArray(0, 2, 1, 2));
    values.MutableArray().At(1, 1) = Variant(5);
    values.MutableArray().At(1, 2) = Variant(6);
    State().gfrmHost->ValuesRequest("ACCT", "", values);
    EXPECT_TRUE(values.AsArray().At(1, 1).IsEmpty());
    EXPECT_EQ(values.AsArray().At(1, 2), Variant(6));  // only the first column is answered
}

// Runs the batch fill with the dialog played by `json`, from B3 (or row `row`).
Variant Fill(ReportAna& component, const std::string& json, const Variant& blob,
             bool cr_report = false, long row = 3) {
    forms::ScriptedHost host(forms::ParseActions(json));
    SetDialogHost(&host);
    // The host cell is (row, 2): the header goes on that row and the first filled line one below
    // it, so from row 3 the code sits in B4 and the first type in D4.
    Variant result = component.RptBatchFill(blob, 1, row, 2, cr_report);
    SetDialogHost(nullptr);
    return result;
}

// Selects account 1001 in the account list, adds it and confirms.
constexpr const char* kFillOne =
    R"js([{"select": "lvwAcct", "texts": ["1001"]}, {"click": "cmdAdd"}, {"click": "CmdOK"}])js";

TEST_F(ReportAnaTest, BatchFillReturnsTheFilledWorkbook) {
    ReportAna component;
    Variant result = Fill(component, kFillOne, Report());
    ASSERT_EQ(result.type(), Variant::Type::Blob);
    sheet::XwsControl back;
    back.SetBookContent(result);
    EXPECT_EQ(back.SheetList().Item(1)->Cells(4, 4)->Formula(),
              "=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")");
    // The host's start cell may lie below the cells the sheet holds.
    back.SetBookContent(Fill(component, kFillOne, Report(), false, 30));
    EXPECT_EQ(back.SheetList().Item(1)->Cells(31, 2)->Formula(), "1001");
    EXPECT_TRUE(Fill(component, "[]", Report()).IsNull());  // cancelled
    EXPECT_EQ(Messages().messages, std::vector<std::string>{});
    EXPECT_TRUE(Messages().errors.empty());
}

TEST_F(ReportAnaTest, BatchFillNeedsTheRightUnlessForACrReport) {
    // Logs in as clerk, who lacks the batch-fill right.
    testing::ScopedLogin clerk(Variant(
        suite::LocationProps(suite::TargetLocation((dir_ / "ledger.db").string(), "public")) +
        "UserName=clerk"));
    ReportAna component;
    // Without the right the fill returns Empty and the refusal goes to messages, not errors; with
    // cr_report true the same fill is not refused.
    EXPECT_TRUE(Fill(component, kFillOne, Report()).IsEmpty());
    EXPECT_EQ(Messages().messages, std::vector<std::string>{"您没有执行批量填充操作的权限！"});
    EXPECT_EQ(Fill(component, kFillOne, Report(), true).type(), Variant::Type::Blob);
}

TEST_F(ReportAnaTest, BatchFillOfABrokenReportIsReportedAndReturnsEmpty) {
    ReportAna component;
    // A one-byte blob cannot be loaded, which gives Empty and one recorded error.
    EXPECT_TRUE(Fill(component, kFillOne, Variant(Bytes{'x'})).IsEmpty());
    EXPECT_EQ(Messages().errors.size(), 1u);
}

TEST_F(ReportAnaTest, ExpandItemOpensAnExpandableItemOfAFill) {
    ReportAna component;
    // chkExpand marks the fill expandable; 1002 then sits in B4, under the header on row 3.
    Variant filled = Fill(component, R"js([{"click": "chkExpand"},
        {"select": "lvwAcct", "texts": ["1002"]}, {"click": "cmdAdd"}, {"click": "CmdOK"}])js",
                          Report());
    ASSERT_EQ(filled.type(), Variant::Type::Blob);
    // Only the code cell counts as the item: (4,2) passes, but the name beside it in (4,3) does
    // not.
    EXPECT_TRUE(component.CheckExpandItem(filled, 1, 4, 2));
    EXPECT_FALSE(component.CheckExpandItem(filled, 1, 4, 3));
    // The sub-accounts of 1002 take rows 5 and 6 below it.
    Variant expanded = component.ExpandItem(filled, 1, 4, 2);
    ASSERT_EQ(expanded.type(), Variant::Type::Blob);
    sheet::XwsControl back;
    back.SetBookContent(expanded);
    EXPECT_EQ(back.SheetList().Item(1)->Cells(5, 2)->Formula(), "1002.01");
    EXPECT_EQ(back.SheetList().Item(1)->Cells(6, 4)->Formula(),
              "=ACCT(\"1002.02\",\"Y\",\"\",0,0,0,\"\")");
    EXPECT_TRUE(Messages().messages.empty());

    // A cell that is no expandable item gives Empty and a message, not an error.
    EXPECT_TRUE(component.ExpandItem(filled, 1, 4, 3).IsEmpty());
    EXPECT_EQ(Messages().messages,
              std::vector<std::string>{"非展开项目或批量填充时没有设定可以展开下级项目！"});
    // A broken report: the check lets the error through, the expansion reports it.
    Variant broken(Bytes{'x'});
    EXPECT_THROW(component.CheckExpandItem(broken, 1, 4, 2), Error);
    EXPECT_TRUE(component.ExpandItem(broken, 1, 4, 2).IsEmpty());
    EXPECT_EQ(Messages().errors.size(), 1u);
}

}  // namespace
}  // namespace qrv
