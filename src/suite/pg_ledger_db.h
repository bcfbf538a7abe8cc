// The ledger on PostgreSQL: a shared ledger for many users. One schema holds
// one account set; the users' queries run in sessions that log in as the
// account set's own reading role (ReaderRole), which holds SELECT rights on
// that schema's ledger tables and nothing else.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "suite/ledger_db.h"

namespace qrv::suite {

inline constexpr const char* kReaderRolePrefix = "qrv_reader_";

// The reading role of the account set in `schema`: "qrv_reader_<schema>",
// cut to PostgreSQL's 63 characters with a hash of the schema name when
// longer.
std::string ReaderRole(const std::string& schema);

// The libpq keywords and values of the reader's connection: those of the
// location's connection string without its user and password, the user
// ReaderRole, and the PropsString's ReaderPassword when it has one (else
// libpq looks in the reader's passfile). Raises kUnavailable, redacted, for
// a connection string libpq cannot parse.
std::vector<std::pair<std::string, std::string>> ReaderConnectionParams(
    const LedgerLocation& location);

// Connects with the location's connection string and works in its schema;
// RunReadOnly connects again with ReaderConnectionParams. Raises
// kUnavailable when the server is down or refuses the login.
std::unique_ptr<LedgerDb> OpenPostgresLedger(const LedgerLocation& location);

}  // namespace qrv::suite
