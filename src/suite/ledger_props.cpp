/*
 * Parses a PropsString into a LedgerLocation. FindPropsKey pulls each key's value from the
 * ";"-separated pairs, KindOf settles SQLite or PostgreSQL from DBPath, ConnInfo and an optional
 * DBType, and PositiveNumber checks the limits. Every rejection goes through BadProps, which
 * raises kUnavailable with the PropsString's credentials redacted.
 */
#include "suite/ledger_props.h"

#include <algorithm>
#include <cctype>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/redact.h"

namespace qrv::suite {
namespace {

// The 63-character bound that PostgreSQL cuts names to.
constexpr std::size_t kMaxIdentifier = 63;

[[noreturn]] void BadProps(const std::string& why, const std::string& props) {
    throw Error(ledger_error::kUnavailable,
                why + " (PropsString: " + RedactCredentials(props) + ")", "Ledger");
}

// A positive whole number, or nullopt.
std::optional<long> PositiveNumber(const std::string& value) {
    std::string digits = text::Trim(value);
    // At most 9 digits keeps the value below 10^9, so std::stol cannot overflow even a 32-bit
    // long: "1000000000" (10 digits) is refused.
    if (digits.empty() || digits.size() > 9) return std::nullopt;
    for (char c : digits)
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
    long n = std::stol(digits);
    // All-zero digits such as "000" parse to 0 and are refused.
    return n > 0 ? std::optional<long>(n) : std::nullopt;
}

LedgerKind KindOf(const std::optional<std::string>& type, const LedgerLocation& location,
                  const std::string& props) {
    bool has_path = !location.path.empty(), has_conninfo = !location.conninfo.empty();
    if (has_path && has_conninfo) BadProps("The PropsString names two databases", props);
    if (!has_path && !has_conninfo) BadProps("The PropsString names no ledger database", props);
    LedgerKind kind = has_path ? LedgerKind::kSqlite : LedgerKind::kPostgres;
    // Without DBType the kind follows from whichever of DBPath or ConnInfo is set.
    if (!type) return kind;
    // " PG " becomes "pg" and matches a ConnInfo location; a DBType naming the other kind, or an
    // unknown one, raises.
    std::string t = text::LCase(text::Trim(*type));
    if ((t == "sqlite" && kind == LedgerKind::kSqlite) ||
        ((t == "pg" || t == "postgresql") && kind == LedgerKind::kPostgres))
        return kind;
    BadProps("DBType \"" + *type + "\" does not match the database the PropsString names", props);
}

}  // namespace

std::string LedgerLocation::Describe() const {
    if (kind == LedgerKind::kSqlite) return "SQLite ledger " + path;
    return "PostgreSQL ledger " + RedactCredentials(conninfo) + " schema " + schema;
}

std::optional<std::string> FindPropsKey(const std::string& props, const std::string& key) {
    std::size_t start = 0;
    // "<=" lets the last pair, which has no ";", be read; after a trailing ";" the empty pair is
    // read, then start passes the size and the loop ends.
    while (start <= props.size()) {
        std::size_t end = props.find(';', start);
        if (end == std::string::npos) end = props.size();
        std::string_view pair(props.data() + start, end - start);
        std::size_t eq = pair.find('=');
        // The first pair whose key matches wins; pairs without "=" are skipped. The value is not
        // trimmed and keeps later "=" signs: "ConnInfo=host=db" gives "host=db".
        if (eq != std::string_view::npos && text::EqualsNoCase(text::Trim(pair.substr(0, eq)), key))
            return std::string(pair.substr(eq + 1));
        start = end + 1;
    }
    return std::nullopt;
}

bool IsPlainIdentifier(const std::string& name) {
    if (name.empty() || name.size() > kMaxIdentifier) return false;
    if (std::isdigit(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    return true;
}

LedgerLocation ParseLedgerLocation(const std::string& props) {
    LedgerLocation location;
    location.path = text::Trim(FindPropsKey(props, "DBPath").value_or(""));
    location.conninfo = text::Trim(FindPropsKey(props, "ConnInfo").value_or(""));
    // Must follow the path and conninfo assignments, since KindOf reads both.
    location.kind = KindOf(FindPropsKey(props, "DBType"), location, props);
    // Applies to SQLite too, so a bad Schema fails there as well.
    location.schema = text::Trim(FindPropsKey(props, "Schema").value_or("public"));
    if (!IsPlainIdentifier(location.schema)) BadProps("Schema is not a plain identifier", props);
    location.user = text::Trim(FindPropsKey(props, "UserName").value_or(""));
    if (auto timeout = FindPropsKey(props, "SqlTimeout")) {
        auto seconds = PositiveNumber(*timeout);
        if (!seconds) BadProps("SqlTimeout is not a positive number of seconds", props);
        // SqlTimeout=90 gives 90,000 ms; 200000 seconds is over a day and becomes 86,400,000 ms.
        location.limits.time = std::min<std::chrono::milliseconds>(std::chrono::seconds(*seconds),
                                                                   SqlLimits::kMaxTime);
    }
    if (auto rows = FindPropsKey(props, "SqlMaxRows")) {
        auto max_rows = PositiveNumber(*rows);
        if (!max_rows) BadProps("SqlMaxRows is not a positive number", props);
        location.limits.max_rows = *max_rows;
    }
    if (auto bytes = FindPropsKey(props, "SqlMaxBytes")) {
        auto max_bytes = PositiveNumber(*bytes);
        if (!max_bytes) BadProps("SqlMaxBytes is not a positive number", props);
        location.limits.max_bytes = *max_bytes;
    }
    // Taken as written, without trimming, since blanks may belong to the password.
    location.reader_password = FindPropsKey(props, "ReaderPassword").value_or("");
    return location;
}

}  // namespace qrv::suite
