/*
 * Opens a ledger of either kind and checks its format only for reads: a write opening skips the
 * check, since InitLedger creates the tables after opening.
 */
#include "suite/ledger_db.h"
#include "suite/ledger_schema.h"
#include "suite/pg_ledger_db.h"
#include "suite/sqlite_ledger_db.h"

namespace qrv::suite {

std::unique_ptr<LedgerDb> OpenLedgerDb(const LedgerLocation& location, OpenMode mode) {
    std::unique_ptr<LedgerDb> db = location.kind == LedgerKind::kSqlite
                                       ? OpenSqliteLedger(location, mode)
                                       : OpenPostgresLedger(location);
    if (mode == OpenMode::kRead) CheckLedgerFormat(*db, location);
    return db;
}

}  // namespace qrv::suite
