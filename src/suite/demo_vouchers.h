// The demo's bookkeeping: vouchers, opening balances, budgets and balance
// directions for whatever accounts, items and cash-flow items a demo ledger
// holds, over the previous year and the current year up to its current
// period (sys_info).
#pragma once

#include "suite/ledger_db.h"

namespace qrv::suite {

// Writes the bookkeeping of the accounts already in `db`. Every voucher has
// two lines of one currency with equal amounts, one debit and one credit.
void WriteDemoVouchers(LedgerDb& db);

}  // namespace qrv::suite
