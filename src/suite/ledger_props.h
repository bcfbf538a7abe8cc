// What a PropsString says about the ledger: which database, which user, and
// the limits of the SQL retrieval. The keys are documented in README.md
// ("PropsString"); key names are compared without regard to case.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace qrv::suite {

enum class LedgerKind { kSqlite, kPostgres };

struct SqlLimits {
    static constexpr std::chrono::milliseconds kDefaultTime{10'000};
    // A longer SqlTimeout is taken as this: a day, well within what
    // PostgreSQL's statement_timeout can hold (2,147,483 seconds).
    static constexpr std::chrono::seconds kMaxTime{86'400};
    static constexpr long kDefaultMaxRows = 100'000;
    static constexpr long kDefaultMaxBytes = 64L << 20;

    std::chrono::milliseconds time = kDefaultTime;  // SqlTimeout, in seconds
    long max_rows = kDefaultMaxRows;                // SqlMaxRows
    long max_bytes = kDefaultMaxBytes;              // SqlMaxBytes: the result's size
};

struct LedgerLocation {
    LedgerKind kind = LedgerKind::kSqlite;
    std::string path;      // DBPath: the SQLite file
    std::string conninfo;  // ConnInfo: a libpq connection string or URI
    std::string schema;    // Schema: the PostgreSQL schema of the account set
    std::string user;      // UserName: the ledger user
    // ReaderPassword: the password of the PostgreSQL reading role; empty: the
    // reader's own .pgpass (or a server that needs none) lets it in.
    std::string reader_password;
    SqlLimits limits;

    // "SQLite ledger <path>" or "PostgreSQL ledger <conninfo> schema <s>",
    // credentials redacted: safe to show.
    std::string Describe() const;
};

// The value of `key` in `props` (exact key match, any letter case); nullopt
// when the key is absent. Pairs are separated by ";", the value runs from the
// first "=" of its pair.
std::optional<std::string> FindPropsKey(const std::string& props, const std::string& key);

// The ledger that `props` names. DBType ("sqlite" or "pg") may be left out:
// DBPath alone means SQLite, ConnInfo alone PostgreSQL. Schema defaults to
// "public" and must be a plain identifier. Raises qrv::Error (0x80004005)
// with a redacted description when the PropsString names no database, names
// two, or holds a bad DBType, Schema, SqlTimeout, SqlMaxRows or SqlMaxBytes.
// A SqlTimeout beyond SqlLimits::kMaxTime is taken as kMaxTime.
LedgerLocation ParseLedgerLocation(const std::string& props);

// True when `name` is a plain SQL identifier: a letter or "_", then letters,
// digits or "_", at most 63 characters.
bool IsPlainIdentifier(const std::string& name);

}  // namespace qrv::suite
