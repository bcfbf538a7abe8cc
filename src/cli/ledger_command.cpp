// qrvvesmar ledger init TARGET | ledger demo TARGET [--accounts N]
#include <iostream>

#include "cli/commands.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_setup.h"

namespace qrv::cli {
namespace {

// One set of arguments for both ledger subcommands; the schema defaults to "public" and accounts
// to 0.
struct LedgerArgs {
    std::string target;
    std::string schema = "public";
    long accounts = 0;
};

// Runs one ledger action and says what it created (Describe redacts any
// password in the connection string); exit code 0, or 1 with the reason.
template <class Action>
int RunLedgerAction(const LedgerArgs& args, Action action) {
    try {
        // Errors from resolving the target or from the action are caught alike and give exit code
        // 1.
        suite::LedgerLocation location = suite::TargetLocation(args.target, args.schema);
        action(location);
        std::cout << "created the " << location.Describe() << '\n';
        return 0;
    } catch (const Error& e) {
        std::cerr << "qrvvesmar ledger: " << e.description() << '\n';
        return 1;
    }
}

void AddTargetOptions(CLI::App& cmd, LedgerArgs& args) {
    cmd.add_option("TARGET", args.target,
                   "SQLite file path, or PostgreSQL connection (postgresql://... or host=...)")
        ->required();
    cmd.add_option("--schema", args.schema, "PostgreSQL schema of the account set")
        ->capture_default_str();
}

}  // namespace

void AddLedgerCommand(CLI::App& app, int& exit_code) {
    auto* ledger = app.add_subcommand("ledger", "Create a ledger database");
    // Exactly one of init or demo must be given.
    ledger->require_subcommand(1);
    // Sharing one args object is enough because only one of the two subcommands runs.
    auto args = std::make_shared<LedgerArgs>();

    auto* init = ledger->add_subcommand("init", "Create an empty ledger");
    AddTargetOptions(*init, *args);
    init->callback([args, &exit_code] {
        exit_code =
            RunLedgerAction(*args, [](const auto& location) { suite::InitLedger(location); });
    });

    auto* demo =
        ledger->add_subcommand("demo", "Create the demo ledger and its second account set");
    AddTargetOptions(*demo, *args);
    demo->add_option("--accounts", args->accounts, "Grow the demo to this many accounts")
        ->check(CLI::NonNegativeNumber);
    demo->callback([args, &exit_code] {
        exit_code = RunLedgerAction(
            *args, [&](const auto& location) { suite::BuildDemoLedger(location, args->accounts); });
    });
}

}  // namespace qrv::cli
