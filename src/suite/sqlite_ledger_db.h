// The ledger on an SQLite file: the embedded default, one file per account set.
#pragma once

#include <memory>

#include "suite/ledger_db.h"

namespace qrv::suite {

// Opens the file. kRead opens it read-only (the servers never write);
// kWrite opens it for writing and creates it when missing. Raises
// kUnavailable when the file cannot be opened.
std::unique_ptr<LedgerDb> OpenSqliteLedger(const LedgerLocation& location, OpenMode mode);

}  // namespace qrv::suite
