#include "suite/sqlite_ledger_db.h"

#include <sqlite3.h>

#include <chrono>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/redact.h"

namespace qrv::suite {
namespace {

using Clock = std::chrono::steady_clock;

// How long a reader waits for a writer's lock before the call fails.
constexpr int kBusyTimeoutMs = 1000;
// Virtual-machine steps between two looks at the clock of a user's query.
constexpr int kProgressSteps = 1000;

struct StatementCloser {
    void operator()(sqlite3_stmt* stmt) const { sqlite3_finalize(stmt); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// What a user's query may do: read tables, call functions, recurse. The
// PropsStrings of the account sets stay unread: they may carry credentials.
int ReadOnlyAuthorizer(void*, int action, const char* arg1, const char* arg2, const char*,
                       const char*) {
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_READ:
            return text::EqualsNoCase(arg1, "account_sets") &&
                           text::EqualsNoCase(arg2, "props_string")
                       ? SQLITE_DENY
                       : SQLITE_OK;
        case SQLITE_FUNCTION:
            return arg2 != nullptr && text::EqualsNoCase(arg2, "load_extension") ? SQLITE_DENY
                                                                                 : SQLITE_OK;
        default:
            return SQLITE_DENY;
    }
}

int PastDeadline(void* deadline) {
    return Clock::now() > *static_cast<Clock::time_point*>(deadline) ? 1 : 0;
}

class SqliteLedgerDb : public LedgerDb {
  public:
    SqliteLedgerDb(sqlite3* db, std::string path) : db_(db), path_(std::move(path)) {}
    ~SqliteLedgerDb() override { sqlite3_close_v2(db_); }

    RecordTable Query(const std::string& sql, const std::vector<Variant>& params) override {
        Statement stmt = Prepare(sql);
        for (std::size_t i = 0; i < params.size(); ++i)
            Bind(stmt.get(), static_cast<int>(i + 1), params[i]);
        return Fetch(stmt.get(), -1);
    }

    void ExecuteScript(const std::string& sql) override {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            Fail(sqlite3_extended_errcode(db_), why);
        }
    }

    RecordTable RunReadOnly(const std::string& sql, const SqlLimits& limits) override {
        Clock::time_point deadline = Clock::now() + limits.time;
        sqlite3_set_authorizer(db_, ReadOnlyAuthorizer, nullptr);
        sqlite3_progress_handler(db_, kProgressSteps, PastDeadline, &deadline);
        struct Restore {
            sqlite3* db;
            ~Restore() {
                sqlite3_set_authorizer(db, nullptr, nullptr);
                sqlite3_progress_handler(db, 0, nullptr, nullptr);
            }
        } restore{db_};
        const char* tail = nullptr;
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
        Statement stmt(raw);
        if (rc != SQLITE_OK) Fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        if (!OnlyCommentsIn(tail))
            throw Error(ledger_error::kPermissionDenied,
                        "Only one statement may be run: text follows the first statement",
                        "Ledger");
        if (!stmt) return {};
        if (!sqlite3_stmt_readonly(stmt.get()))
            throw Error(ledger_error::kPermissionDenied, "The statement would write to the ledger",
                        "Ledger");
        return Fetch(stmt.get(), limits.max_rows);
    }

  private:
    // True when `tail` holds no statement: blanks and comments only. Preparing
    // it runs nothing.
    bool OnlyCommentsIn(const char* tail) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, tail, -1, &raw, nullptr);
        Statement next(raw);
        return rc == SQLITE_OK && next == nullptr;
    }

    [[noreturn]] void Fail(int code, const std::string& why) const {
        std::string message = RedactCredentials(why);
        int primary = code & 0xff;
        if (primary == SQLITE_INTERRUPT)
            throw Error(ledger_error::kLimitReached, "The query ran over its time limit", "Ledger");
        if (primary == SQLITE_AUTH)
            throw Error(ledger_error::kPermissionDenied,
                        "The statement is not a reading query: " + message, "Ledger");
        if (message.rfind("no such table", 0) == 0)
            throw Error(ledger_error::kTableNotFound, message, "Ledger");
        if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CORRUPT ||
            primary == SQLITE_NOTADB || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
            throw Error(ledger_error::kUnavailable, "SQLite ledger " + path_ + ": " + message,
                        "Ledger");
        throw Error(ledger_error::kCommandFailed, message, "Ledger");
    }

    Statement Prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
            SQLITE_OK)
            Fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        return Statement(raw);
    }

    void Bind(sqlite3_stmt* stmt, int index, const Variant& value) {
        int rc = SQLITE_OK;
        switch (value.type()) {
            case Variant::Type::Empty:
            case Variant::Type::Null:
                rc = sqlite3_bind_null(stmt, index);
                break;
            case Variant::Type::Boolean:
                rc = sqlite3_bind_int(stmt, index, value.AsBool() ? 1 : 0);
                break;
            case Variant::Type::Long:
                rc = sqlite3_bind_int(stmt, index, value.AsLong());
                break;
            case Variant::Type::Double:
                rc = sqlite3_bind_double(stmt, index, value.AsDouble());
                break;
            default:
                rc = sqlite3_bind_text(stmt, index, value.ToText().c_str(), -1, SQLITE_TRANSIENT);
        }
        if (rc != SQLITE_OK) Fail(rc, sqlite3_errmsg(db_));
    }

    static Variant Column(sqlite3_stmt* stmt, int i) {
        switch (sqlite3_column_type(stmt, i)) {
            case SQLITE_NULL:
                return Variant::Null();
            case SQLITE_INTEGER: {
                sqlite3_int64 n = sqlite3_column_int64(stmt, i);
                if (n >= INT32_MIN && n <= INT32_MAX) return Variant(static_cast<std::int32_t>(n));
                return Variant(static_cast<double>(n));
            }
            case SQLITE_FLOAT:
                return Variant(sqlite3_column_double(stmt, i));
            default:
                return Variant(
                    std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, i)),
                                static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
        }
    }

    // Steps through the statement; `max_rows` < 0 means no row limit.
    RecordTable Fetch(sqlite3_stmt* stmt, long max_rows) {
        RecordTable table;
        int columns = sqlite3_column_count(stmt);
        for (int i = 0; i < columns; ++i) table.names.emplace_back(sqlite3_column_name(stmt, i));
        int rc;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
            if (max_rows >= 0 && static_cast<long>(table.rows.size()) >= max_rows)
                throw Error(ledger_error::kLimitReached,
                            "The query returned more than " + std::to_string(max_rows) + " rows",
                            "Ledger");
            std::vector<Variant>& row = table.rows.emplace_back();
            row.reserve(static_cast<std::size_t>(columns));
            for (int i = 0; i < columns; ++i) row.push_back(Column(stmt, i));
        }
        if (rc != SQLITE_DONE) Fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_));
        return table;
    }

    sqlite3* db_;
    std::string path_;
};

}  // namespace

std::unique_ptr<LedgerDb> OpenSqliteLedger(const LedgerLocation& location, OpenMode mode) {
    int flags = SQLITE_OPEN_NOMUTEX |
                (mode == OpenMode::kRead ? SQLITE_OPEN_READONLY
                                         : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(location.path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        sqlite3_close_v2(db);
        throw Error(ledger_error::kUnavailable,
                    "Cannot open the " + location.Describe() + ": " + RedactCredentials(why),
                    "Ledger");
    }
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
    if (mode == OpenMode::kWrite)
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return std::make_unique<SqliteLedgerDb>(db, location.path);
}

}  // namespace qrv::suite
