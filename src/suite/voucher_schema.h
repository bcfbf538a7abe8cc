// The tables the report functions read: vouchers and their lines, the
// balance direction of each account, opening balances, budgets, and the
// account sets of each organisation.
#pragma once

#include "suite/ledger_db.h"

namespace qrv::suite {

// Creates the voucher tables in a ledger whose other tables are being created.
void CreateVoucherSchema(LedgerDb& db);

}  // namespace qrv::suite
