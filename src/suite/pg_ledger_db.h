// The ledger on PostgreSQL: a shared ledger for many users. One schema holds
// one account set; the users' queries run in sessions that log in as the role
// kReaderRole, which holds only SELECT rights on the ledger tables.
#pragma once

#include <memory>

#include "suite/ledger_db.h"

namespace qrv::suite {

inline constexpr const char* kReaderRole = "qrv_reader";

// Connects with the location's connection string and works in its schema;
// RunReadOnly connects again with the same string as kReaderRole. Raises
// kUnavailable when the server is down or refuses the login.
std::unique_ptr<LedgerDb> OpenPostgresLedger(const LedgerLocation& location);

}  // namespace qrv::suite
