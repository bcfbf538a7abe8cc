// LedgerDb: the data access of the ledger servers. One object is one open
// connection to one account set's database. Implementations: SQLite
// (sqlite_ledger_db.h), PostgreSQL (pg_ledger_db.h) and a fault-injecting
// wrapper for tests (faulty_ledger_db.h).
//
// Statements of our own are written with the placeholders $1, $2, ... which
// both databases accept; every value a caller supplies is bound to one.
// Every failure raises qrv::Error with a number of ledger_errors.h and a
// description free of credentials.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/recordset.h"
#include "qrvvesmar/variant.h"
#include "suite/ledger_props.h"

namespace qrv::suite {

enum class OpenMode {
    kRead,   // the servers: the database must exist; nothing is written
    kWrite,  // ledger init and demo: a SQLite file is created when missing
};

class LedgerDb {
  public:
    virtual ~LedgerDb() = default;

    // Runs one statement of our own with `params` bound to $1, $2, ...;
    // returns its rows (none for a statement that returns no rows). Integers
    // come back as Long, reals as Double, texts as String, NULL as Null.
    virtual RecordTable Query(const std::string& sql, const std::vector<Variant>& params) = 0;

    // Runs a script of several statements of our own, without parameters.
    virtual void ExecuteScript(const std::string& sql) = 0;

    // Runs one statement of a user's text so that it cannot change anything:
    // the database itself refuses every write, whatever the text says. Raises
    // kPermissionDenied for a statement that would write or for text after
    // the first statement, kLimitReached over `limits`, kTableNotFound for a
    // missing table, kCommandFailed for any other failure. A text with no
    // statement at all gives a table without names.
    virtual RecordTable RunReadOnly(const std::string& sql, const SqlLimits& limits) = 0;
};

// Opens the ledger at `location`. REQUIRES for kRead: the database exists
// and holds a ledger (checked: a missing, corrupt or foreign file raises
// kUnavailable with the reason).
std::unique_ptr<LedgerDb> OpenLedgerDb(const LedgerLocation& location, OpenMode mode);

}  // namespace qrv::suite
