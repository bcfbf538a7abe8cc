// Batch-fill dialog benchmark on a demo ledger grown to N accounts:
//   batchfill_bench FILE [N]
// creates the ledger FILE (when it does not exist) and measures, through the
// real dialog, the start-up to a usable account list, selecting every account
// and adding them to the generated items, and OK with all 36 data types into
// a workbook, then writing the workbook. Run it under /usr/bin/time -v for the
// peak memory.
#include <chrono>
#include <filesystem>
#include <iostream>
#include <numeric>

#include "batchfill/frm_batch_fill_cell.h"
#include "forms/scripted_host.h"
#include "forms/user_input.h"
#include "platform/object_factory.h"
#include "sheet/xws_control.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/shared_props.h"
#include "suite/stand_ins.h"

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point since) {
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: batchfill_bench FILE [ACCOUNTS]\n";
        return 2;
    }
    using namespace qrv;
    const std::string file = argv[1];
    const long accounts = argc > 2 ? std::stol(argv[2]) : 20'000;
    const suite::LedgerLocation ledger = suite::TargetLocation(file, "public");
    if (!std::filesystem::exists(file)) suite::BuildDemoLedger(ledger, accounts);
    ObjectFactory& factory = GlobalObjectFactory();
    suite::RegisterServiceStandIns(factory);
    suite::RegisterLedgerServers(factory);
    const std::string props = suite::LocationProps(ledger) + "UserName=admin";
    suite::PutSharedProperty(suite::CurrentProcessId(), "PropsString", Variant(props));
    RecordingMessageService messages;
    auto func_info = factory.Create<FuncInfo>(progid::kFuncInfo);
    func_info->SetProperties("DefPropsString", Variant(props));
    auto func_global = factory.Create<GlobalObj>(progid::kGlobalObj);
    sheet::XwsControl book;
    book.SheetList().Item(1)->SetMaxRowCol(10, 10);
    Variant result = Variant::Null();
    batchfill::FrmBatchFillCell dialog({book, 1, 2, 1, result, messages, *func_info, *func_global});

    auto start = Clock::now();
    dialog.Load();
    dialog.C<forms::Timer>("Timer1").Tick();
    const double startup = Ms(start);
    const int listed = dialog.lvwAcct().Count();

    start = Clock::now();
    std::vector<int> all(static_cast<std::size_t>(listed));
    std::iota(all.begin(), all.end(), 0);
    forms::SelectRows(dialog.lvwAcct(), all);
    forms::Click(dialog.C("cmdAdd"));
    const double add = Ms(start);

    start = Clock::now();
    for (int row = 2; row <= dialog.XWFlag().Rows(); ++row)
        if (!dialog.XWFlag().Ticked(row, 1)) forms::Tick(dialog.XWFlag(), row, true);
    forms::Click(dialog.C("CmdOK"));
    const double fill = Ms(start);

    start = Clock::now();
    const std::size_t bytes = result.type() == Variant::Type::Blob ? result.AsBytes().size() : 0;
    std::cout << "accounts listed " << listed << ": start-up " << startup
              << " ms, select all + add " << add << " ms (" << dialog.lvwRpt().Count()
              << " rows); OK with 36 types " << fill << " ms, workbook " << bytes
              << " bytes; messages " << messages.messages.size() << ", errors "
              << messages.errors.size() << '\n';
    return bytes > 0 ? 0 : 1;
}
