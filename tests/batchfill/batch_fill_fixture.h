// A demo ledger with the suite's servers on it, the admin's login, a
// recording message service and a one-sheet report of 20 rows and 10
// columns; the batch-fill dialog on it, played by a script.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "batchfill/frm_batch_fill_cell.h"
#include "forms/scripted_host.h"
#include "platform/message_service.h"
#include "platform/object_factory.h"
#include "services/login_fixture.h"
#include "sheet/xws_control.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/stand_ins.h"

namespace qrv::batchfill {

// Each test gets its own temporary directory and demo ledger, a login made from the ledger
// location and the admin user, and a recording message service installed in place of the global
// one.
class BatchFillDialogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The directory name joins the process id and the running test's name, so parallel
        // processes and successive tests never share a ledger file.
        dir_ = std::filesystem::temp_directory_path() /
               ("qrv_batchfill_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        ledger_ = suite::TargetLocation((dir_ / "ledger.db").string(), "public");
        suite::BuildDemoLedger(ledger_, 0);
        suite::RegisterServiceStandIns(GlobalObjectFactory());
        suite::RegisterLedgerServers(GlobalObjectFactory());
        login_ = std::make_unique<testing::ScopedLogin>(Variant(Props()));
        // The old service is kept so TearDown can restore it. Messages() casts the global service,
        // which is only valid while this recording service is installed.
        previous_ = InstallMessageService(std::make_unique<RecordingMessageService>());
        // This 20-row, 10-column bound is what makes cell names such as K3 (column 11) or Z99
        // count as outside the sheet in the dialog tests.
        report_.SheetList().Item(1)->SetMaxRowCol(20, 10);
    }
    void TearDown() override {
        // The dialog is reset before the message service it was built with is swapped back.
        dialog_.reset();
        InstallMessageService(std::move(previous_));
        std::filesystem::remove_all(dir_);
    }

    std::string Props() const { return suite::LocationProps(ledger_) + "UserName=admin"; }

    RecordingMessageService& Messages() {
        return static_cast<RecordingMessageService&>(GlobalMessageService());
    }

    // Shows the dialog with the start cell (row, col) and plays `json`;
    // the dialog stays for inspection. Returns the result slot.
    Variant Run(const std::string& json, long row = 3, long col = 2, long sheet = 1) {
        // FuncInfo and GlobalObj are created from the factory on every run, so a test that
        // registers its own GlobalObj before Run gets it in the dialog.
        ObjectFactory& factory = GlobalObjectFactory();
        func_info_ = factory.Create<FuncInfo>(progid::kFuncInfo);
        func_info_->SetProperties("DefPropsString", Variant(Props()));
        func_global_ = factory.Create<GlobalObj>(progid::kGlobalObj);
        // The slot is reset so that a script ending without OK leaves Null as the result.
        result_ = Variant::Null();
        dialog_ = std::make_unique<FrmBatchFillCell>(BatchFillContext{
            report_, sheet, row, col, result_, GlobalMessageService(), *func_info_, *func_global_});
        host_ = std::make_unique<forms::ScriptedHost>(forms::ParseActions(json));
        dialog_->ShowModal(*host_);
        // The dialog and host stay alive after ShowModal so the test can inspect the controls. The
        // returned value is result_ as it stood when the dialog closed.
        return result_;
    }

    std::unique_ptr<Sheet> SheetOf(const Variant& book, long index = 1) {
        // Returned books are loaded into back_, not report_, so the report the dialog worked on
        // stays apart from its output.
        back_.SetBookContent(book);
        return back_.SheetList().Item(index);
    }
    static std::string F(Sheet& sheet, long row, long col) {
        return sheet.Cells(row, col)->Formula();
    }

    std::filesystem::path dir_;
    suite::LedgerLocation ledger_;
    std::unique_ptr<testing::ScopedLogin> login_;
    std::unique_ptr<MessageService> previous_;
    sheet::XwsControl report_, back_;
    std::unique_ptr<FuncInfo> func_info_;
    std::unique_ptr<GlobalObj> func_global_;
    Variant result_;
    std::unique_ptr<forms::ScriptedHost> host_;
    std::unique_ptr<FrmBatchFillCell> dialog_;
};

}  // namespace qrv::batchfill
