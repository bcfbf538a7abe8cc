// Creating ledgers: an empty one (ledger init) or the demo (ledger demo).
#pragma once

#include <string>

#include "suite/ledger_props.h"

namespace qrv::suite {

// The ledger a command-line TARGET names: a PostgreSQL connection string
// (a postgresql:// or postgres:// URI, or libpq "keyword=value" pairs) in
// schema `schema`, or else the path of a SQLite file.
LedgerLocation TargetLocation(const std::string& target, const std::string& schema);

// The PropsString that reaches `location` (DBType, DBPath or ConnInfo and
// Schema), without a user.
std::string LocationProps(const LedgerLocation& location);

// Creates an empty ledger. Raises kUnavailable when a SQLite file exists
// already or the database cannot be reached, kCommandFailed when the schema
// holds the tables already.
void InitLedger(const LedgerLocation& location);

// The second account set of the demo: the SQLite file "<stem>_branch<ext>"
// beside the main one, or the schema "<schema>_branch".
LedgerLocation BranchLocation(const LedgerLocation& main);

// Creates the demo ledger at `main` and its second account set "分公司账套"
// at BranchLocation(main). The users are "admin" (holds the batch-fill
// right, may use both sets) and "clerk" (no right, the main set only).
// `accounts` > 0 grows the main set with generated accounts until it holds
// that many, and the item class 客户 with as many generated items.
void BuildDemoLedger(const LedgerLocation& main, long accounts);

}  // namespace qrv::suite
