// The tables of a ledger. One database (SQLite file or PostgreSQL schema)
// holds one account set: its accounts, items, cash-flow items, currencies,
// organisations and periods, the users with their rights, and the registry
// of the account sets those users may reach from it.
#pragma once

#include "suite/ledger_db.h"

namespace qrv::suite {

// Creates the tables in an empty database and marks it as a ledger. On
// PostgreSQL it also creates the reading role and grants it SELECT on the
// tables. Raises when the tables exist already.
void CreateLedgerSchema(LedgerDb& db, const LedgerLocation& location);

// Raises kUnavailable, naming the location, when the database does not hold a
// ledger of this format (a foreign SQLite file, an empty one, a corrupt one).
void CheckLedgerFormat(LedgerDb& db, const LedgerLocation& location);

}  // namespace qrv::suite
