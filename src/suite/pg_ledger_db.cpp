#include "suite/pg_ledger_db.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/redact.h"
#include "suite/user_results.h"

namespace qrv::suite {
namespace {

using Clock = std::chrono::steady_clock;

constexpr const char* kConnectTimeoutSeconds = "5";
// How long past its statement_timeout a user's query may keep the reader
// waiting before the reader gives up on the server.
constexpr std::chrono::seconds kServerGrace{3};
// PostgreSQL cuts longer names (NAMEDATALEN - 1).
constexpr std::size_t kMaxRoleName = 63;
// Type oids of the results we convert to numbers or Booleans.
constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23;
constexpr Oid kFloat4Oid = 700, kFloat8Oid = 701, kNumericOid = 1700;

struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

void IgnoreNotice(void*, const char*) {}

std::string QuoteIdentifier(const std::string& name) { return "\"" + name + "\""; }

std::string WithoutTrailingBlanks(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// A value of a result. `exact`: a user's query, whose whole numbers beyond 32
// bits and numerics come back as their decimal text, every digit kept; our own
// statements get numbers.
Variant Value(const PGresult* result, int row, int column, bool exact) {
    if (PQgetisnull(result, row, column)) return Variant::Null();
    std::string text(PQgetvalue(result, row, column),
                     static_cast<std::size_t>(PQgetlength(result, row, column)));
    switch (PQftype(result, column)) {
        case kBoolOid:
            return Variant(text == "t");
        case kInt2Oid:
        case kInt4Oid:
        case kInt8Oid: {
            long long n = std::strtoll(text.c_str(), nullptr, 10);
            if (exact) return ExactWholeNumber(n);
            if (n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<std::int32_t>(n));
            return Variant(static_cast<double>(n));
        }
        case kNumericOid:
            if (exact) return Variant(std::move(text));
            return Variant(std::strtod(text.c_str(), nullptr));
        case kFloat4Oid:
        case kFloat8Oid:
            return Variant(std::strtod(text.c_str(), nullptr));
        default:
            return Variant(std::move(text));
    }
}

void AppendRow(const PGresult* result, int r, bool exact, RecordTable& table) {
    std::vector<Variant>& row = table.rows.emplace_back();
    row.reserve(static_cast<std::size_t>(PQnfields(result)));
    for (int c = 0; c < PQnfields(result); ++c) row.push_back(Value(result, r, c, exact));
}

void TakeNames(const PGresult* result, RecordTable& table) {
    if (!table.names.empty()) return;
    for (int c = 0; c < PQnfields(result); ++c) table.names.emplace_back(PQfname(result, c));
}

[[noreturn]] void Fail(const PGresult* result, const std::string& fallback) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string_view code = state ? state : "";
    const char* source = result ? PQresultErrorField(result, PG_DIAG_SOURCE_FUNCTION) : nullptr;
    const char* raw = result ? PQresultErrorMessage(result) : "";
    std::string message = WithoutTrailingBlanks(RedactCredentials(*raw ? raw : fallback));
    if (code == "42P01") throw Error(ledger_error::kTableNotFound, message, "Ledger");
    // The server refuses to prepare several statements at once.
    if (code == "42601" && source != nullptr && std::string_view(source) == "exec_parse_message")
        throw Error(ledger_error::kPermissionDenied, "Only one statement may be run: " + message,
                    "Ledger");
    // 25001: a try to make the read-only transaction writable.
    if (code == "25006" || code == "25001" || code == "42501" || code == "0A000")
        throw Error(ledger_error::kPermissionDenied, "The statement is refused: " + message,
                    "Ledger");
    if (code == "57014")
        throw Error(ledger_error::kLimitReached, "The query ran over its time limit", "Ledger");
    // Insufficient resources, program limits.
    if (code.substr(0, 2) == "53" || code.substr(0, 2) == "54")
        throw Error(ledger_error::kLimitReached, "The query ran over a limit: " + message,
                    "Ledger");
    if (code.substr(0, 2) == "08" || code.empty())
        throw Error(ledger_error::kUnavailable, message, "Ledger");
    throw Error(ledger_error::kCommandFailed, message, "Ledger");
}

// True when the text holds no statement: blanks, ";" and comments ("--" to
// the line end, "/* */" nested) only.
bool HoldsNoStatement(std::string_view sql) {
    int depth = 0;
    for (std::size_t i = 0; i < sql.size();) {
        std::string_view rest = sql.substr(i);
        if (rest.rfind("/*", 0) == 0) {
            ++depth;
            i += 2;
        } else if (depth > 0) {
            i += rest.rfind("*/", 0) == 0 ? (--depth, 2) : 1;
        } else if (rest.rfind("--", 0) == 0) {
            std::size_t end = sql.find('\n', i);
            i = end == std::string_view::npos ? sql.size() : end + 1;
        } else if (std::isspace(static_cast<unsigned char>(sql[i])) || sql[i] == ';') {
            ++i;
        } else {
            return false;
        }
    }
    return depth == 0;
}

using Params = std::vector<std::pair<std::string, std::string>>;

// Connects with `params` (keyword, value); `expand`: a "dbname" value is a
// whole connection string.
PGconn* Connect(const LedgerLocation& location, const Params& params, bool expand,
                const std::string& as) {
    std::vector<const char*> keys, values;
    for (const auto& [key, value] : params) {
        keys.push_back(key.c_str());
        values.push_back(value.c_str());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    PGconn* conn = PQconnectdbParams(keys.data(), values.data(), expand ? 1 : 0);
    if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
        std::string why = conn ? PQerrorMessage(conn) : "out of memory";
        PQfinish(conn);
        throw Error(ledger_error::kUnavailable,
                    "Cannot connect to the " + location.Describe() + as + ": " +
                        WithoutTrailingBlanks(RedactCredentials(why)),
                    "Ledger");
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    return conn;
}

PGconn* ConnectAsUser(const LedgerLocation& location) {
    // A later keyword overrides the same keyword of the expanded connection string.
    return Connect(location,
                   {{"connect_timeout", kConnectTimeoutSeconds}, {"dbname", location.conninfo}},
                   true, "");
}

PGconn* ConnectAsReader(const LedgerLocation& location) {
    return Connect(location, ReaderConnectionParams(location), false,
                   " as " + ReaderRole(location.schema));
}

class PgLedgerDb : public LedgerDb {
  public:
    PgLedgerDb(PGconn* conn, LedgerLocation location)
        : conn_(conn), location_(std::move(location)) {
        try {
            ExecuteScript("SET search_path TO " + QuoteIdentifier(location_.schema));
        } catch (...) {
            PQfinish(conn_);
            throw;
        }
    }
    ~PgLedgerDb() override { PQfinish(conn_); }
    PgLedgerDb(const PgLedgerDb&) = delete;
    PgLedgerDb& operator=(const PgLedgerDb&) = delete;

    RecordTable Query(const std::string& sql, const std::vector<Variant>& params) override {
        std::vector<std::string> texts;
        std::vector<const char*> values;
        texts.reserve(params.size());
        for (const Variant& p : params) texts.push_back(ParamText(p));
        for (std::size_t i = 0; i < params.size(); ++i)
            values.push_back(params[i].IsNull() || params[i].IsEmpty() ? nullptr
                                                                       : texts[i].c_str());
        Result result(PQexecParams(conn_, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                   values.data(), nullptr, nullptr, 0));
        RecordTable table;
        Check(result.get());
        TakeNames(result.get(), table);
        for (int r = 0; r < PQntuples(result.get()); ++r) AppendRow(result.get(), r, false, table);
        return table;
    }

    void ExecuteScript(const std::string& sql) override {
        Result result(PQexec(conn_, sql.c_str()));
        Check(result.get());
    }

    // The query runs in a session of its own that logs in as the account
    // set's reading role: a role taken up with SET ROLE would not bound it,
    // since a query can return to the session's user (set_config('role',
    // 'none', true)) and run further SQL with that user's rights
    // (query_to_xml). The session ends with the query, which also ends its
    // transaction and whatever state the query left it in.
    RecordTable RunReadOnly(const std::string& sql, const SqlLimits& limits) override {
        PgLedgerDb reader(ConnectAsReader(location_), location_);
        return reader.Read(sql, limits);
    }

  private:
    // Runs the query in a read-only transaction under the time limit. The
    // statement is prepared and described first: one that describes no
    // result columns (COPY, DO, SET, BEGIN, COMMIT, ...) is refused before it
    // runs. The extended protocol refuses several statements in one text.
    RecordTable Read(const std::string& sql, const SqlLimits& limits) {
        if (HoldsNoStatement(sql)) return {};
        // The parser copies WITH queries without looking at the time limit.
        const char* conforming = PQparameterStatus(conn_, "standard_conforming_strings");
        CheckExpansion(sql, {SqlDialect::kPostgres,
                             conforming == nullptr || std::string_view(conforming) != "on"});
        Clock::time_point give_up = Clock::now() + limits.time + kServerGrace;
        ExecuteScript("BEGIN READ ONLY");
        long long ms = std::min<long long>(limits.time.count(), INT_MAX);
        ExecuteScript("SET LOCAL statement_timeout = " + std::to_string(ms));
        Check(Result(PQprepare(conn_, "", sql.c_str(), 0, nullptr)).get());
        Result described(PQdescribePrepared(conn_, ""));
        Check(described.get());
        if (PQnfields(described.get()) == 0)
            throw Error(ledger_error::kPermissionDenied,
                        "Only a query that returns rows may be run: the statement describes no "
                        "result columns",
                        "Ledger");
        if (!PQsendQueryPrepared(conn_, "", 0, nullptr, nullptr, nullptr, 0))
            Fail(nullptr, PQerrorMessage(conn_));
        PQsetSingleRowMode(conn_);
        return Collect(limits, give_up);
    }

    static std::string ParamText(const Variant& value) {
        if (value.type() == Variant::Type::Boolean) return value.AsBool() ? "true" : "false";
        return value.IsNull() || value.IsEmpty() ? "" : value.ToText();
    }

    void Check(const PGresult* result) const {
        ExecStatusType status = result ? PQresultStatus(result) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK && status != PGRES_EMPTY_QUERY)
            Fail(result, PQerrorMessage(conn_));
    }

    // Reads the rows of the running query one by one (single-row mode), each
    // counted against the row limit and the byte budget before it is kept.
    // Whatever ends the reading early cancels the query and leaves the
    // connection as it is: it is closed right after.
    RecordTable Collect(const SqlLimits& limits, Clock::time_point give_up) {
        RecordTable table;
        ResultBudget budget(limits);
        while (true) {
            WaitForResult(give_up);
            Result result{PQgetResult(conn_)};
            if (!result) break;
            switch (PQresultStatus(result.get())) {
                case PGRES_SINGLE_TUPLE:
                case PGRES_TUPLES_OK:
                    TakeNames(result.get(), table);
                    for (int r = 0; r < PQntuples(result.get()); ++r) {
                        try {
                            budget.AddRow(RowBytes(result.get(), r));
                        } catch (...) {
                            Cancel();
                            throw;
                        }
                        AppendRow(result.get(), r, true, table);
                    }
                    break;
                case PGRES_EMPTY_QUERY:
                    break;
                case PGRES_COMMAND_OK:
                    throw Error(ledger_error::kPermissionDenied,
                                "Only a query that returns rows may be run", "Ledger");
                case PGRES_COPY_OUT:
                case PGRES_COPY_IN:
                case PGRES_COPY_BOTH:
                    Cancel();
                    throw Error(ledger_error::kPermissionDenied,
                                "Only a query that returns rows may be run: COPY is refused",
                                "Ledger");
                default:
                    Fail(result.get(), PQerrorMessage(conn_));
            }
        }
        return table;
    }

    static std::size_t RowBytes(const PGresult* result, int row) {
        std::size_t bytes = 0;
        for (int c = 0; c < PQnfields(result); ++c)
            bytes +=
                ResultBudget::ValueBytes(static_cast<std::size_t>(PQgetlength(result, row, c)));
        return bytes;
    }

    // Waits until a result can be read without blocking. A server that has
    // not answered by `give_up` (its own time limit did not end the query) is
    // asked to cancel, and the query fails.
    void WaitForResult(Clock::time_point give_up) {
        while (PQisBusy(conn_)) {
            auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(give_up - Clock::now());
            if (left.count() <= 0) {
                Cancel();
                throw Error(ledger_error::kLimitReached,
                            "The query ran over its time limit: the server did not answer",
                            "Ledger");
            }
            pollfd socket{PQsocket(conn_), POLLIN, 0};
            int ready =
                poll(&socket, 1, static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
            if (ready < 0 && errno != EINTR) Fail(nullptr, "Cannot wait for the server");
            if (ready > 0 && !PQconsumeInput(conn_)) Fail(nullptr, PQerrorMessage(conn_));
        }
    }

    void Cancel() {
        if (PGcancel* cancel = PQgetCancel(conn_)) {
            char error[256];
            PQcancel(cancel, error, sizeof error);
            PQfreeCancel(cancel);
        }
    }

    PGconn* conn_;
    LedgerLocation location_;
};

}  // namespace

std::string ReaderRole(const std::string& schema) {
    std::string role = std::string(kReaderRolePrefix) + schema;
    if (role.size() <= kMaxRoleName) return role;
    // Cut, with a hash of the whole schema name so that cut names stay apart.
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (char c : schema) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    char suffix[10];
    std::snprintf(suffix, sizeof suffix, "_%08x", hash);
    return role.substr(0, kMaxRoleName - 9) + suffix;
}

std::vector<std::pair<std::string, std::string>> ReaderConnectionParams(
    const LedgerLocation& location) {
    std::string role = ReaderRole(location.schema);
    char* error = nullptr;
    PQconninfoOption* options = PQconninfoParse(location.conninfo.c_str(), &error);
    if (options == nullptr) {
        std::string why = error ? error : "out of memory";
        PQfreemem(error);
        throw Error(ledger_error::kUnavailable,
                    "Cannot connect to the " + location.Describe() + " as " + role + ": " +
                        WithoutTrailingBlanks(RedactCredentials(why)),
                    "Ledger");
    }
    Params params = {{"connect_timeout", kConnectTimeoutSeconds}};
    for (const PQconninfoOption* o = options; o->keyword != nullptr; ++o) {
        std::string_view key = o->keyword;
        if (o->val == nullptr || key == "password" || key == "user") continue;
        params.emplace_back(o->keyword, o->val);
    }
    PQconninfoFree(options);
    params.emplace_back("user", role);
    if (!location.reader_password.empty())
        params.emplace_back("password", location.reader_password);
    return params;
}

std::unique_ptr<LedgerDb> OpenPostgresLedger(const LedgerLocation& location) {
    return std::make_unique<PgLedgerDb>(ConnectAsUser(location), location);
}

}  // namespace qrv::suite
