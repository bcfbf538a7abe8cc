// The login options of the qrvvesmar command. They fill this process's shared
// property store before a subcommand runs, as the suite's login does for the
// report designer.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace qrv::cli {

struct LoginOptions {
    std::string props;   // --props TEXT: the login PropsString
    std::string ledger;  // --ledger PATH: a SQLite ledger
};

// Adds --props and --ledger to `app` and arranges that the store is filled
// (FillLoginContext) once the command line is parsed, before any subcommand
// callback. The options are accepted after a subcommand's name too: call this
// before adding the subcommands, which inherit the fall-through. `options`
// must outlive the parse.
void AddLoginOptions(CLI::App& app, LoginOptions& options);

// Registers the suite's service objects (the store, the language object, the
// loaders, the encoder) and puts the login PropsString into the store:
// --props, or else the QRV_PROPS environment variable, with --ledger naming
// the database. Raises
// CLI::ValidationError for a ledger path the PropsString cannot carry.
void FillLoginContext(const LoginOptions& options);

// When the login PropsString names a ledger (DBPath or ConnInfo), checks that
// it exists and opens as a ledger, without creating anything; raises
// qrv::Error with a message that says which ledger cannot be used. A login
// that names no ledger passes.
void RequireLoginLedger();

}  // namespace qrv::cli
