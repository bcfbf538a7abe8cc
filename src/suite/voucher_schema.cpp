#include "suite/voucher_schema.h"

namespace qrv::suite {
namespace {

// Amounts are signed by side where a table holds a balance: debit positive,
// credit negative. A line holds a positive amount and its side (1 debit,
// -1 credit). direction is 1 for an account whose balance is on the debit
// side, -1 for the credit side. The same text serves SQLite and PostgreSQL.
constexpr const char* kTables = R"sql(
CREATE TABLE account_directions (
  account_id INTEGER PRIMARY KEY REFERENCES accounts (id), direction INTEGER NOT NULL);
CREATE TABLE vouchers (
  id INTEGER PRIMARY KEY, voucher_date TEXT NOT NULL,
  year INTEGER NOT NULL, period INTEGER NOT NULL);
CREATE INDEX vouchers_period ON vouchers (year, period);
CREATE TABLE voucher_lines (
  voucher_id INTEGER NOT NULL REFERENCES vouchers (id), line_no INTEGER NOT NULL,
  account_id INTEGER NOT NULL REFERENCES accounts (id),
  mg_account_id INTEGER REFERENCES mg_accounts (id),
  item_id INTEGER REFERENCES items (id), cash_item_id INTEGER REFERENCES cash_items (id),
  currency TEXT NOT NULL, amount DOUBLE PRECISION NOT NULL,
  amount_base DOUBLE PRECISION NOT NULL, side INTEGER NOT NULL,
  quantity DOUBLE PRECISION NOT NULL, PRIMARY KEY (voucher_id, line_no));
CREATE TABLE opening_balances (
  account_id INTEGER NOT NULL REFERENCES accounts (id), item_id INTEGER REFERENCES items (id),
  currency TEXT NOT NULL, year INTEGER NOT NULL, amount DOUBLE PRECISION NOT NULL,
  amount_base DOUBLE PRECISION NOT NULL, quantity DOUBLE PRECISION NOT NULL);
CREATE INDEX opening_balances_year ON opening_balances (year);
CREATE TABLE budgets (
  account_id INTEGER NOT NULL REFERENCES accounts (id), year INTEGER NOT NULL,
  period INTEGER NOT NULL, highest DOUBLE PRECISION NOT NULL, lowest DOUBLE PRECISION NOT NULL,
  PRIMARY KEY (account_id, year, period));
CREATE TABLE organisation_account_sets (
  org_code TEXT NOT NULL, set_name TEXT NOT NULL, PRIMARY KEY (org_code, set_name));
)sql";

}  // namespace

void CreateVoucherSchema(LedgerDb& db) { db.ExecuteScript(kTables); }

}  // namespace qrv::suite
