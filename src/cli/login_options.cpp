/*
 * Connects the login options to CLI11 and the process's property store. After the command line is
 * parsed, FillLoginContext registers the service objects and stores the composed PropsString.
 * RequireLoginLedger is called later by commands to check that a named ledger opens for reading.
 */
#include "cli/login_options.h"

#include <cstdlib>

#include "platform/object_factory.h"
#include "qrvvesmar/error.h"
#include "services/login_context.h"
#include "suite/ledger_db.h"
#include "suite/ledger_props.h"
#include "suite/login_props.h"
#include "suite/stand_ins.h"

namespace qrv::cli {

void AddLoginOptions(CLI::App& app, LoginOptions& options) {
    // Fall-through lets subcommands pass unknown options to this app, so --props and --ledger are
    // accepted after a subcommand's name.
    app.fallthrough();
    app.add_option("--props", options.props,
                   "Login PropsString (key=value pairs separated by \";\"); "
                   "default: the QRV_PROPS environment variable");
    app.add_option("--ledger", options.ledger,
                   "SQLite ledger file; sets DBType=sqlite and DBPath in the PropsString")
        ->option_text("PATH");
    // Runs once parsing is complete, before subcommand callbacks, so every command sees the filled
    // store.
    app.parse_complete_callback([&options] { FillLoginContext(options); });
}

void FillLoginContext(const LoginOptions& options) {
    suite::RegisterServiceStandIns(GlobalObjectFactory());
    std::string props = options.props;
    // An explicit --props wins; an empty one, including --props "", falls back to QRV_PROPS, and
    // without either the PropsString stays empty.
    if (props.empty()) {
        const char* from_environment = std::getenv("QRV_PROPS");
        if (from_environment != nullptr) props = from_environment;
    }
    try {
        suite::PutLoginProps(suite::ComposeLoginProps(props, options.ledger));
    } catch (const Error& e) {
        // A CLI11 ValidationError is a parse error, so main reports it through app.exit and exits
        // with 2.
        throw CLI::ValidationError("--ledger", e.description());
    }
}

void RequireLoginLedger() {
    const std::string props = GetPropsString();
    // A login with neither key names no ledger, so there is nothing to check.
    if (!suite::FindPropsKey(props, "DBPath") && !suite::FindPropsKey(props, "ConnInfo")) return;
    const suite::LedgerLocation location = suite::ParseLedgerLocation(props);
    // Opening for reading only, so an existing ledger is never changed or created; an error from
    // the open passes to the caller.
    suite::OpenLedgerDb(location, suite::OpenMode::kRead);
}

}  // namespace qrv::cli
