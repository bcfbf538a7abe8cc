// Ledger list benchmark: what the batch-fill dialog loads at start-up.
//   ledger_lists_bench make FILE [N]   writes a demo ledger grown to N accounts
//                                      (default 20,000) and as many items
//   ledger_lists_bench load FILE [R]   loads the account list and the item list
//                                      of class 客户 through the servers R times
//                                      (default 10), reading every field
// One workload per run, so that /usr/bin/time -v gives its peak memory.
#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <vector>

#include "platform/object_factory.h"
#include "platform/servers.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr long kDefaultAccounts = 20'000;
constexpr int kDefaultRounds = 10;
constexpr std::int32_t kCustomerClass = 1;

// Walks the list as the dialog does, reading the four fields of each record.
long Walk(qrv::Recordset rs) {
    long n = 0;
    for (; !rs.IsEOF(); rs.MoveNext()) {
        n += static_cast<long>(rs.Field("FNumber").ToText().size() +
                               rs.Field("FName").ToText().size()) +
             rs.Field("FLevel").AsLong() + (rs.Field("FDetail").AsBool() ? 1 : 0);
    }
    return n;
}

int Load(const std::string& file, int rounds) {
    qrv::ObjectFactory factory;
    qrv::suite::RegisterLedgerServers(factory);
    std::string props =
        qrv::suite::LocationProps(qrv::suite::TargetLocation(file, "public")) + "UserName=admin";
    std::vector<double> ms;
    long accounts = 0, items = 0, checksum = 0;
    for (int r = 0; r < rounds; ++r) {
        auto start = Clock::now();
        auto account_server = factory.Create<qrv::AccountInfo>(qrv::progid::kAccountInfo);
        qrv::Recordset account_list = account_server->GetList(props, 1, "");
        auto item_server = factory.Create<qrv::ItemInfo>(qrv::progid::kItemInfo);
        qrv::Recordset item_list = item_server->GetList(props, kCustomerClass);
        accounts = account_list.RecordCount();
        items = item_list.RecordCount();
        checksum += Walk(std::move(account_list)) + Walk(std::move(item_list));
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::cout << "accounts " << accounts << ", items " << items << ", rounds " << rounds << ": min "
              << ms.front() << " ms, median " << ms[ms.size() / 2] << " ms, max " << ms.back()
              << " ms (checksum " << checksum << ")\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 2 && args[0] == "make") {
            long n = args.size() > 2 ? std::stol(args[2]) : kDefaultAccounts;
            qrv::suite::BuildDemoLedger(qrv::suite::TargetLocation(args[1], "public"), n);
            return 0;
        }
        if (args.size() >= 2 && args[0] == "load")
            return Load(args[1], args.size() > 2 ? std::stoi(args[2]) : kDefaultRounds);
    } catch (const qrv::Error& e) {
        std::cerr << "ledger_lists_bench: " << e.description() << '\n';
        return 1;
    }
    std::cerr << "usage: ledger_lists_bench make FILE [N] | load FILE [ROUNDS]\n";
    return 2;
}
