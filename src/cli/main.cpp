// qrvvesmar: parses the command line and runs one subcommand.
#include <iostream>

#include "cli/commands.h"
#include "cli/login_options.h"
#include "platform/object_factory.h"
#include "suite/ledger_servers.h"

int main(int argc, char** argv) {
    // Registered before parsing, because subcommand callbacks run inside app.parse.
    qrv::suite::RegisterLedgerServers(qrv::GlobalObjectFactory());  // the servers the tools call
    CLI::App app{"QRVVesmar report tools"};
    // Exactly one subcommand is required; none or two is a parse error.
    app.require_subcommand(1);
    qrv::cli::LoginOptions login;
    qrv::cli::AddLoginOptions(app, login);  // before the subcommands: they inherit it
    // Each subcommand's callback stores its exit code here during parse; 0 remains only if the
    // callback set it so.
    int exit_code = 0;
    qrv::cli::AddShowCommand(app, exit_code);
    qrv::cli::AddSampleReportCommand(app, exit_code);
    qrv::cli::AddLedgerCommand(app, exit_code);
    qrv::cli::AddAnalyzeCommand(app, exit_code);
    qrv::cli::AddFillCommand(app, exit_code);
    qrv::cli::AddCalcCommand(app, exit_code);
    qrv::cli::AddCheckCommand(app, exit_code);
    qrv::cli::AddExpandCommand(app, exit_code);
    qrv::cli::AddCollapseCommand(app, exit_code);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // app.exit prints help or the error and gives CLI11's code; --help and --version give 0
        // and every other parse error maps to 2.
        int code = app.exit(e);
        return code == 0 ? 0 : 2;
    }
    return exit_code;
}
