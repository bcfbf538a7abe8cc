#include "suite/ledger_schema.h"

#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/pg_ledger_db.h"
#include "suite/voucher_schema.h"

namespace qrv::suite {
namespace {

constexpr const char* kFormat = "qrv-ledger-1";

// The same text serves SQLite and PostgreSQL: plain types, ids assigned by
// whoever fills the ledger. is_detail is 1 for an entry without lower levels.
constexpr const char* kTables = R"sql(
CREATE TABLE ledger_meta (key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE sys_info (key TEXT PRIMARY KEY, value INTEGER NOT NULL);
CREATE TABLE accounts (
  id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
  level INTEGER NOT NULL, is_detail INTEGER NOT NULL,
  parent_id INTEGER REFERENCES accounts (id));
CREATE INDEX accounts_parent ON accounts (parent_id);
CREATE TABLE mg_accounts (
  id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
  level INTEGER NOT NULL, is_detail INTEGER NOT NULL,
  parent_id INTEGER REFERENCES mg_accounts (id));
CREATE INDEX mg_accounts_parent ON mg_accounts (parent_id);
CREATE TABLE item_classes (
  id INTEGER PRIMARY KEY, name TEXT, name_cht TEXT, name_en TEXT);
CREATE TABLE items (
  id INTEGER PRIMARY KEY, class_id INTEGER NOT NULL REFERENCES item_classes (id),
  code TEXT NOT NULL, name TEXT NOT NULL, level INTEGER NOT NULL, is_detail INTEGER NOT NULL,
  parent_id INTEGER REFERENCES items (id), UNIQUE (class_id, code));
CREATE INDEX items_parent ON items (parent_id);
CREATE TABLE account_item_classes (
  account_id INTEGER NOT NULL REFERENCES accounts (id),
  class_id INTEGER NOT NULL REFERENCES item_classes (id),
  PRIMARY KEY (account_id, class_id));
CREATE TABLE cash_items (
  id INTEGER PRIMARY KEY, code TEXT NOT NULL UNIQUE, name TEXT NOT NULL,
  level INTEGER NOT NULL, is_detail INTEGER NOT NULL,
  parent_id INTEGER REFERENCES cash_items (id));
CREATE INDEX cash_items_parent ON cash_items (parent_id);
CREATE TABLE currencies (code TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE organisations (code TEXT PRIMARY KEY, name TEXT NOT NULL);
CREATE TABLE users (id INTEGER PRIMARY KEY, name TEXT NOT NULL UNIQUE);
CREATE TABLE user_rights (
  user_id INTEGER NOT NULL REFERENCES users (id), object_type INTEGER NOT NULL,
  object_id INTEGER NOT NULL, access_mask INTEGER NOT NULL,
  PRIMARY KEY (user_id, object_type, object_id));
CREATE TABLE account_sets (
  id INTEGER PRIMARY KEY, name TEXT NOT NULL, props_string TEXT NOT NULL);
CREATE TABLE account_set_users (
  set_id INTEGER NOT NULL REFERENCES account_sets (id),
  user_id INTEGER NOT NULL REFERENCES users (id), PRIMARY KEY (set_id, user_id));
)sql";

// The reading role of a PostgreSQL account set: it logs in for the users'
// queries on this set and holds SELECT on this schema's tables only, and not
// on the PropsStrings of the account sets, which may carry credentials. Each
// set has its own, so that a query on one set reads no other set's schema and
// cannot signal the sessions of another set's queries (a role without
// pg_signal_backend signals only sessions of its own role). Ledgers set up at
// the same time take turns on the role (a transaction-level advisory lock;
// the script runs as one transaction): otherwise two of them may create it
// twice or update it at once, which the server refuses.
void GrantReader(LedgerDb& db, const LedgerLocation& location) {
    std::string role = ReaderRole(location.schema);
    std::string quoted = "\"" + role + "\"", schema = "\"" + location.schema + "\"";
    db.ExecuteScript("SELECT pg_advisory_xact_lock(hashtext('" + role + "'));" +
                     "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = '" + role +
                     "') THEN CREATE ROLE " + quoted + " LOGIN NOINHERIT; END IF; END $$;" +
                     "ALTER ROLE " + quoted + " LOGIN;" + "GRANT USAGE ON SCHEMA " + schema +
                     " TO " + quoted + ";" + "GRANT SELECT ON ALL TABLES IN SCHEMA " + schema +
                     " TO " + quoted + ";" + "REVOKE SELECT ON " + schema + ".account_sets FROM " +
                     quoted + ";" + "GRANT SELECT (id, name) ON " + schema + ".account_sets TO " +
                     quoted + ";");
}

}  // namespace

void CreateLedgerSchema(LedgerDb& db, const LedgerLocation& location) {
    if (location.kind == LedgerKind::kPostgres)
        db.ExecuteScript("CREATE SCHEMA IF NOT EXISTS \"" + location.schema + "\"");
    db.ExecuteScript(kTables);
    CreateVoucherSchema(db);
    db.Query("INSERT INTO ledger_meta (key, value) VALUES ('format', $1)", {Variant(kFormat)});
    if (location.kind == LedgerKind::kPostgres) GrantReader(db, location);
}

void CheckLedgerFormat(LedgerDb& db, const LedgerLocation& location) {
    std::string why;
    try {
        RecordTable t = db.Query("SELECT value FROM ledger_meta WHERE key = 'format'", {});
        if (!t.rows.empty() && t.rows[0][0] == Variant(kFormat)) return;
        why = "the database holds a ledger of another format";
    } catch (const Error& e) {
        why = e.number() == ledger_error::kTableNotFound ? "the database is not a ledger"
                                                         : e.description();
    }
    throw Error(ledger_error::kUnavailable, "Cannot use the " + location.Describe() + ": " + why,
                "Ledger");
}

}  // namespace qrv::suite
