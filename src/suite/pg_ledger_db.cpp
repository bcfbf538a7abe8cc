#include "suite/pg_ledger_db.h"

#include <libpq-fe.h>

#include <cstdlib>
#include <string_view>

#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/redact.h"

namespace qrv::suite {
namespace {

constexpr const char* kConnectTimeoutSeconds = "5";
// Type oids of the results we convert to numbers or Booleans.
constexpr Oid kBoolOid = 16, kInt8Oid = 20, kInt2Oid = 21, kInt4Oid = 23;
constexpr Oid kFloat4Oid = 700, kFloat8Oid = 701, kNumericOid = 1700;

struct ResultCloser {
    void operator()(PGresult* result) const { PQclear(result); }
};
using Result = std::unique_ptr<PGresult, ResultCloser>;

void IgnoreNotice(void*, const char*) {}

std::string QuoteIdentifier(const std::string& name) { return "\"" + name + "\""; }

Variant Value(const PGresult* result, int row, int column) {
    if (PQgetisnull(result, row, column)) return Variant::Null();
    std::string text = PQgetvalue(result, row, column);
    switch (PQftype(result, column)) {
        case kBoolOid:
            return Variant(text == "t");
        case kInt2Oid:
        case kInt4Oid:
        case kInt8Oid: {
            long long n = std::strtoll(text.c_str(), nullptr, 10);
            if (n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<std::int32_t>(n));
            return Variant(static_cast<double>(n));
        }
        case kFloat4Oid:
        case kFloat8Oid:
        case kNumericOid:
            return Variant(std::strtod(text.c_str(), nullptr));
        default:
            return Variant(std::move(text));
    }
}

void AppendRows(const PGresult* result, RecordTable& table) {
    for (int r = 0; r < PQntuples(result); ++r) {
        std::vector<Variant>& row = table.rows.emplace_back();
        for (int c = 0; c < PQnfields(result); ++c) row.push_back(Value(result, r, c));
    }
}

void TakeNames(const PGresult* result, RecordTable& table) {
    if (!table.names.empty()) return;
    for (int c = 0; c < PQnfields(result); ++c) table.names.emplace_back(PQfname(result, c));
}

[[noreturn]] void Fail(const PGresult* result, const std::string& fallback) {
    const char* state = result ? PQresultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
    std::string_view code = state ? state : "";
    const char* raw = result ? PQresultErrorMessage(result) : "";
    std::string message = RedactCredentials(*raw ? raw : fallback);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' '))
        message.pop_back();
    if (code == "42P01") throw Error(ledger_error::kTableNotFound, message, "Ledger");
    if (code == "25006" || code == "42501" || code == "0A000")
        throw Error(ledger_error::kPermissionDenied,
                    "The statement is not a reading query: " + message, "Ledger");
    if (code == "57014")
        throw Error(ledger_error::kLimitReached, "The query ran over its time limit", "Ledger");
    if (code.substr(0, 2) == "08" || code.empty())
        throw Error(ledger_error::kUnavailable, message, "Ledger");
    throw Error(ledger_error::kCommandFailed, message, "Ledger");
}

// Connects to the database of `location`, as the role kReaderRole when
// `as_reader`.
PGconn* Connect(const LedgerLocation& location, bool as_reader) {
    // A later keyword overrides the same keyword of the expanded connection string.
    const char* keys[] = {"connect_timeout", "dbname", as_reader ? "user" : nullptr, nullptr};
    const char* values[] = {kConnectTimeoutSeconds, location.conninfo.c_str(), kReaderRole,
                            nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (conn == nullptr || PQstatus(conn) != CONNECTION_OK) {
        std::string why = conn ? PQerrorMessage(conn) : "out of memory";
        PQfinish(conn);
        while (!why.empty() && why.back() == '\n') why.pop_back();
        throw Error(ledger_error::kUnavailable,
                    "Cannot connect to the " + location.Describe() +
                        (as_reader ? std::string(" as ") + kReaderRole : "") + ": " +
                        RedactCredentials(why),
                    "Ledger");
    }
    PQsetNoticeProcessor(conn, IgnoreNotice, nullptr);
    return conn;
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
        AppendRows(result.get(), table);
        return table;
    }

    void ExecuteScript(const std::string& sql) override {
        Result result(PQexec(conn_, sql.c_str()));
        Check(result.get());
    }

    // The query runs in a session of its own that logs in as the reading
    // role: a role taken up with SET ROLE would not bound it, since a query
    // can return to the session's user (set_config('role', 'none', true))
    // and run further SQL with that user's rights (query_to_xml).
    RecordTable RunReadOnly(const std::string& sql, const SqlLimits& limits) override {
        PgLedgerDb reader(Connect(location_, true), location_);
        return reader.Read(sql, limits);
    }

  private:
    RecordTable Read(const std::string& sql, const SqlLimits& limits) {
        ExecuteScript("BEGIN READ ONLY");
        struct Rollback {
            PGconn* conn;
            ~Rollback() { PQclear(PQexec(conn, "ROLLBACK")); }
        } rollback{conn_};
        ExecuteScript("SET LOCAL statement_timeout = " + std::to_string(limits.time.count()));
        // One statement per call: the extended protocol refuses several.
        if (!PQsendQueryParams(conn_, sql.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 0))
            Fail(nullptr, PQerrorMessage(conn_));
        PQsetSingleRowMode(conn_);
        return Collect(limits.max_rows);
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

    // Reads the rows of the running query one by one. Over the row limit the
    // query is cancelled; the results are always read to their end so that
    // the connection can roll back. A statement that returns no rows (BEGIN,
    // COMMIT, SET ROLE, ...) is refused, though the transaction undoes it.
    RecordTable Collect(long max_rows) {
        RecordTable table;
        Result failure;
        bool over_limit = false, not_a_query = false;
        while (Result result{PQgetResult(conn_)}) {
            ExecStatusType status = PQresultStatus(result.get());
            if (status == PGRES_SINGLE_TUPLE || status == PGRES_TUPLES_OK) {
                TakeNames(result.get(), table);
                if (!over_limit) AppendRows(result.get(), table);
                if (static_cast<long>(table.rows.size()) > max_rows && !over_limit) {
                    over_limit = true;
                    Cancel();
                }
            } else if (status == PGRES_COMMAND_OK) {
                not_a_query = true;
            } else if (status != PGRES_EMPTY_QUERY && !failure) {
                failure = std::move(result);
            }
        }
        if (not_a_query)
            throw Error(ledger_error::kPermissionDenied,
                        "Only a query that returns rows may be run", "Ledger");
        if (over_limit)
            throw Error(ledger_error::kLimitReached,
                        "The query returned more than " + std::to_string(max_rows) + " rows",
                        "Ledger");
        if (failure) Fail(failure.get(), PQerrorMessage(conn_));
        return table;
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

std::unique_ptr<LedgerDb> OpenPostgresLedger(const LedgerLocation& location) {
    return std::make_unique<PgLedgerDb>(Connect(location, false), location);
}

}  // namespace qrv::suite
