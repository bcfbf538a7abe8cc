/*
 * Turns a command-line target into a LedgerLocation, writes the PropsString that reaches it,
 * creates an empty ledger there and derives the demo's branch location. TargetLocation tells
 * PostgreSQL from SQLite by the target's shape; InitLedger opens for writing and creates the
 * schema in one transaction.
 */
#include "suite/ledger_setup.h"

#include <cctype>
#include <filesystem>

#include "qrvvesmar/error.h"
#include "suite/ledger_db.h"
#include "suite/ledger_errors.h"
#include "suite/ledger_schema.h"

namespace qrv::suite {
namespace {

bool IsConnectionString(const std::string& target) {
    if (target.rfind("postgresql://", 0) == 0 || target.rfind("postgres://", 0) == 0) return true;
    std::size_t i = 0;
    while (i < target.size() &&
           (std::islower(static_cast<unsigned char>(target[i])) || target[i] == '_'))
        ++i;
    // "host=db" gives true (a lowercase word, then "="); "./a.db" gives false, since no lowercase
    // letter or "_" starts it.
    return i > 0 && i < target.size() && (target[i] == '=' || target[i] == ' ');
}

}  // namespace

LedgerLocation TargetLocation(const std::string& target, const std::string& schema) {
    LedgerLocation location;
    location.schema = schema;
    if (!IsPlainIdentifier(schema))
        throw Error(ledger_error::kUnavailable, "The schema is not a plain identifier: " + schema,
                    "Ledger");
    if (IsConnectionString(target)) {
        location.kind = LedgerKind::kPostgres;
        location.conninfo = target;
    } else {
        location.kind = LedgerKind::kSqlite;
        // Made absolute and normal, so the DBPath does not depend on the current directory:
        // "x/../a.db" run in /work becomes "/work/a.db".
        location.path = std::filesystem::absolute(target).lexically_normal().string();
    }
    return location;
}

std::string LocationProps(const LedgerLocation& location) {
    if (location.kind == LedgerKind::kSqlite) return "DBType=sqlite;DBPath=" + location.path + ";";
    return "DBType=pg;ConnInfo=" + location.conninfo + ";Schema=" + location.schema + ";";
}

void InitLedger(const LedgerLocation& location) {
    // Only SQLite is checked here; on PostgreSQL, existing tables make CREATE TABLE fail instead.
    if (location.kind == LedgerKind::kSqlite && std::filesystem::exists(location.path))
        throw Error(ledger_error::kUnavailable, "The " + location.Describe() + " exists already",
                    "Ledger");
    std::unique_ptr<LedgerDb> db = OpenLedgerDb(location, OpenMode::kWrite);
    // When a step raises, COMMIT is never reached and nothing is committed; the transaction also
    // bounds the advisory lock that GrantReader takes.
    db->ExecuteScript("BEGIN");
    CreateLedgerSchema(*db, location);
    db->ExecuteScript("COMMIT");
}

LedgerLocation BranchLocation(const LedgerLocation& main) {
    LedgerLocation branch = main;
    if (main.kind == LedgerKind::kSqlite) {
        std::filesystem::path path(main.path);
        // "/work/main.db" gives "/work/main_branch.db"; schema "ledger" gives "ledger_branch".
        branch.path =
            (path.parent_path() / (path.stem().string() + "_branch" + path.extension().string()))
                .string();
    } else {
        branch.schema = main.schema + "_branch";
    }
    return branch;
}

}  // namespace qrv::suite
