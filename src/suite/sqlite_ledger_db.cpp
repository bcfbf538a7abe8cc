#include "suite/sqlite_ledger_db.h"

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include "platform/text.h"
#include "qrvvesmar/error.h"
#include "suite/ledger_errors.h"
#include "suite/redact.h"
#include "suite/user_results.h"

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

// Limits of the connection that runs a user's query. The deadline is looked at
// between program steps, so no single function call may run long: a text or
// blob holds at most kMaxValueBytes (a sheet cell's 32,767 characters of up to
// three bytes each), a LIKE or GLOB pattern at most kMaxPatternBytes (their
// matching takes pattern length times text length inside one call), and the
// functions are the listed ones (kUserFunctions).
constexpr int kMaxValueBytes = 100'000;
constexpr int kMaxPatternBytes = 1'000;
constexpr int kMaxSqlBytes = 1'000'000;
// With kMaxValueBytes, one row of the program's registers holds at most
// kMaxColumns * kMaxValueBytes bytes before the result budget sees it.
constexpr int kMaxColumns = 256;

// The registry of account sets: its PropsStrings may carry credentials.
constexpr const char* kRegistryTable = "account_sets";
// Tables that show the file's pages rather than rows.
constexpr const char* kPageTables[] = {"dbstat", "sqlite_dbpage"};

// The functions a user's query may call: the core, date, aggregate, window and
// math functions and a few JSON ones. Left out are those that reach beyond the
// query (load_extension, fts3_tokenizer, which hands out a code address), that
// make large values from nothing (randomblob, zeroblob), printf and format
// ('%.*c' repeats its character up to 2^31 times inside one call, past the
// length limit, for seconds) and the internals.
constexpr const char* kUserFunctions[] = {
    "abs", "avg", "char", "coalesce", "count", "cume_dist", "current_date", "current_time",
    "current_timestamp", "date", "datetime", "dense_rank", "first_value", "glob", "group_concat",
    "hex", "ifnull", "iif", "instr", "julianday", "lag", "last_value", "lead", "length", "like",
    "likelihood", "likely", "lower", "ltrim", "max", "min", "nth_value", "ntile", "nullif",
    "percent_rank", "quote", "random", "rank", "replace", "round", "row_number", "rtrim", "sign",
    "soundex", "strftime", "substr", "substring", "sum", "time", "total", "trim", "typeof",
    "unicode", "unixepoch", "unlikely", "upper",
    // math
    "acos", "acosh", "asin", "asinh", "atan", "atan2", "atanh", "ceil", "ceiling", "cos", "cosh",
    "degrees", "exp", "floor", "ln", "log", "log10", "log2", "mod", "pi", "pow", "power", "radians",
    "sin", "sinh", "sqrt", "tan", "tanh", "trunc",
    // JSON
    "json", "json_array_length", "json_extract", "json_type", "json_valid", "->", "->>"};

bool IsListed(const char* name) {
    for (const char* listed : kUserFunctions)
        if (text::EqualsNoCase(name, listed)) return true;
    return false;
}

bool IsUnreadable(const char* table) {
    if (text::EqualsNoCase(table, kRegistryTable)) return true;
    for (const char* pages : kPageTables)
        if (text::EqualsNoCase(table, pages)) return true;
    return false;
}

// What a user's query may do: read tables other than the registry, call the
// listed functions, recurse. SQLite makes no read callback for a column named
// in USING, so the registry is also kept out by its root pages (RegistryRoots).
int UserQueryAuthorizer(void*, int action, const char* arg1, const char* arg2, const char*,
                        const char*) {
    switch (action) {
        case SQLITE_SELECT:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_READ:
            return arg1 != nullptr && IsUnreadable(arg1) ? SQLITE_DENY : SQLITE_OK;
        case SQLITE_FUNCTION:
            return arg2 != nullptr && IsListed(arg2) ? SQLITE_OK : SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

int PastDeadline(void* deadline) {
    return Clock::now() > *static_cast<Clock::time_point*>(deadline) ? 1 : 0;
}

// The length of the UTF-8 character whose first byte is `lead`.
std::size_t CharLength(unsigned char lead) {
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

// trim, ltrim and rtrim with a set of characters to remove. SQLite's own
// compare every character of the text with every character of the set, which
// for two values of kMaxValueBytes takes many seconds in one call; these look
// each character up in a sorted list. User data: 1 trims the left, 2 the
// right, 3 both.
void TrimCharacters(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL)
        return;
    auto text_of = [](sqlite3_value* v) {
        const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
        return std::string_view(p ? p : "", static_cast<std::size_t>(sqlite3_value_bytes(v)));
    };
    std::string_view in = text_of(argv[0]), chars = text_of(argv[1]);
    std::vector<std::string_view> set;
    for (std::size_t i = 0; i < chars.size();) {
        std::size_t n =
            std::min(CharLength(static_cast<unsigned char>(chars[i])), chars.size() - i);
        set.push_back(chars.substr(i, n));
        i += n;
    }
    std::sort(set.begin(), set.end());
    auto in_set = [&](std::string_view c) { return std::binary_search(set.begin(), set.end(), c); };
    int sides = static_cast<int>(reinterpret_cast<std::intptr_t>(sqlite3_user_data(context)));
    std::size_t begin = 0, end = in.size();
    if (sides & 1) {
        while (begin < end) {
            std::size_t n =
                std::min(CharLength(static_cast<unsigned char>(in[begin])), end - begin);
            if (!in_set(in.substr(begin, n))) break;
            begin += n;
        }
    }
    if (sides & 2) {
        while (end > begin) {
            std::size_t start = end - 1;
            while (start > begin && (static_cast<unsigned char>(in[start]) & 0xC0) == 0x80) --start;
            if (!in_set(in.substr(start, end - start))) break;
            end = start;
        }
    }
    sqlite3_result_text(context, in.data() + begin, static_cast<int>(end - begin),
                        SQLITE_TRANSIENT);
}

// Turns a failure of SQLite into the suite's error.
[[noreturn]] void Fail(int code, const std::string& why, const std::string& path) {
    std::string message = RedactCredentials(why);
    int primary = code & 0xff;
    if (primary == SQLITE_INTERRUPT)
        throw Error(ledger_error::kLimitReached, "The query ran over its time limit", "Ledger");
    if (primary == SQLITE_TOOBIG)
        throw Error(ledger_error::kLimitReached,
                    "A text or blob of the query is longer than " + std::to_string(kMaxValueBytes) +
                        " bytes, or the statement longer than " + std::to_string(kMaxSqlBytes) +
                        ": " + message,
                    "Ledger");
    if (primary == SQLITE_NOMEM)
        throw Error(ledger_error::kLimitReached, "The query ran out of memory", "Ledger");
    if (message.find("too many columns") != std::string::npos)
        throw Error(
            ledger_error::kLimitReached,
            "The query has more than " + std::to_string(kMaxColumns) + " columns: " + message,
            "Ledger");
    if (message.find("pattern too complex") != std::string::npos)
        throw Error(ledger_error::kLimitReached,
                    "A LIKE or GLOB pattern of the query is longer than " +
                        std::to_string(kMaxPatternBytes) + " bytes",
                    "Ledger");
    // The authorizer's refusals: of an action (SQLITE_AUTH), of a function
    // ("not authorized to use function"), of a table's column ("access to
    // ... is prohibited"), and of a table-valued function, whose constructor
    // the authorizer stops.
    if (primary == SQLITE_AUTH || message.find("not authorized") != std::string::npos ||
        message.find("is prohibited") != std::string::npos ||
        message.rfind("vtable constructor failed", 0) == 0)
        throw Error(ledger_error::kPermissionDenied, "The statement is refused: " + message,
                    "Ledger");
    if (message.rfind("no such table", 0) == 0)
        throw Error(ledger_error::kTableNotFound, message, "Ledger");
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_CORRUPT ||
        primary == SQLITE_NOTADB || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN)
        throw Error(ledger_error::kUnavailable, "SQLite ledger " + path + ": " + message, "Ledger");
    throw Error(ledger_error::kCommandFailed, message, "Ledger");
}

// Opens the file with the settings every connection gets.
sqlite3* OpenFile(const LedgerLocation& location, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(location.path.c_str(), &db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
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
    return db;
}

// Steps through the statement into a table, each value made by `column`.
// Raises as `fail` says when a step fails.
template <class Column, class Budget>
RecordTable Collect(sqlite3_stmt* stmt, Column column, Budget budget,
                    const std::function<void()>& fail) {
    RecordTable table;
    int columns = sqlite3_column_count(stmt);
    for (int i = 0; i < columns; ++i) table.names.emplace_back(sqlite3_column_name(stmt, i));
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        budget(stmt, columns);
        std::vector<Variant>& row = table.rows.emplace_back();
        row.reserve(static_cast<std::size_t>(columns));
        for (int i = 0; i < columns; ++i) row.push_back(column(stmt, i));
    }
    if (rc != SQLITE_DONE) fail();
    return table;
}

Variant TextColumn(sqlite3_stmt* stmt, int i) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
    return Variant(
        std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, i))));
}

// A value of one of our own statements.
Variant OwnColumn(sqlite3_stmt* stmt, int i) {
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
            return TextColumn(stmt, i);
    }
}

// A value of a user's query: whole numbers keep every digit.
Variant UserColumn(sqlite3_stmt* stmt, int i) {
    if (sqlite3_column_type(stmt, i) == SQLITE_INTEGER)
        return ExactWholeNumber(sqlite3_column_int64(stmt, i));
    return OwnColumn(stmt, i);
}

// The connection of one user's query: read-only, with the limits, the
// authorizer and the deadline above, inside one read transaction, so that the
// schema (and with it the registry's root pages) stays as it was read until
// the connection closes.
class UserQuery {
  public:
    explicit UserQuery(const LedgerLocation& location)
        : db_(OpenFile(location, SQLITE_OPEN_READONLY)), path_(location.path) {
        sqlite3_limit(db_, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        sqlite3_limit(db_, SQLITE_LIMIT_SQL_LENGTH, kMaxSqlBytes);
        sqlite3_limit(db_, SQLITE_LIMIT_LIKE_PATTERN_LENGTH, kMaxPatternBytes);
        sqlite3_limit(db_, SQLITE_LIMIT_COLUMN, kMaxColumns);
        for (auto [name, sides] : {std::pair{"ltrim", 1}, {"rtrim", 2}, {"trim", 3}})
            sqlite3_create_function_v2(db_, name, 2,
                                       SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                       reinterpret_cast<void*>(static_cast<std::intptr_t>(sides)),
                                       TrimCharacters, nullptr, nullptr, nullptr);
    }
    ~UserQuery() { sqlite3_close_v2(db_); }  // ends the read transaction
    UserQuery(const UserQuery&) = delete;
    UserQuery& operator=(const UserQuery&) = delete;

    RecordTable Run(const std::string& sql, const SqlLimits& limits) {
        // SQLite neither steps nor looks at the deadline while it prepares.
        CheckExpansion(sql, {SqlDialect::kSqlite, false});
        Exec("PRAGMA query_only = 1");
        Exec("BEGIN");
        std::vector<int> registry = RegistryRoots();
        Clock::time_point deadline = Clock::now() + limits.time;
        sqlite3_set_authorizer(db_, UserQueryAuthorizer, nullptr);
        sqlite3_progress_handler(db_, kProgressSteps, PastDeadline, &deadline);
        const char* tail = nullptr;
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, &tail);
        Statement stmt(raw);
        if (rc != SQLITE_OK) FailHere();
        if (!OnlyCommentsIn(tail))
            throw Error(ledger_error::kPermissionDenied,
                        "Only one statement may be run: text follows the first statement",
                        "Ledger");
        if (!stmt) return {};
        if (!sqlite3_stmt_readonly(stmt.get()))
            throw Error(ledger_error::kPermissionDenied, "The statement would write to the ledger",
                        "Ledger");
        if (!sqlite3_stmt_isexplain(stmt.get()) && Opens(sqlite3_sql(stmt.get()), registry))
            throw Error(ledger_error::kPermissionDenied,
                        std::string("The query reads the registry of account sets (") +
                            kRegistryTable + "), which holds their connection strings",
                        "Ledger");
        ResultBudget budget(limits);
        return Collect(
            stmt.get(), UserColumn,
            [&](sqlite3_stmt* s, int columns) {
                std::size_t bytes = 0;
                for (int i = 0; i < columns; ++i) {
                    int type = sqlite3_column_type(s, i);
                    std::size_t text = 0;
                    if (type == SQLITE_TEXT || type == SQLITE_BLOB) {
                        text = static_cast<std::size_t>(sqlite3_column_bytes(s, i));
                    } else if (type == SQLITE_INTEGER) {
                        text = 20;  // at most, as decimal text
                    }
                    bytes += ResultBudget::ValueBytes(text);
                }
                budget.AddRow(bytes);
            },
            [&] { FailHere(); });
    }

  private:
    [[noreturn]] void FailHere() {
        Fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), path_);
    }

    void Exec(const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) FailHere();
    }

    // The root pages of the registry table and of its indexes in the main
    // database: every row of it is read through a cursor opened on one.
    std::vector<int> RegistryRoots() {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_,
                               "SELECT rootpage FROM main.sqlite_master "
                               "WHERE tbl_name = ?1 COLLATE NOCASE AND rootpage > 0",
                               -1, &raw, nullptr) != SQLITE_OK)
            FailHere();
        Statement stmt(raw);
        sqlite3_bind_text(stmt.get(), 1, kRegistryTable, -1, SQLITE_STATIC);
        std::vector<int> roots;
        int rc;
        while ((rc = sqlite3_step(stmt.get())) == SQLITE_ROW)
            roots.push_back(sqlite3_column_int(stmt.get(), 0));
        if (rc != SQLITE_DONE) FailHere();
        return roots;
    }

    // True when the program of `sql` opens a cursor on one of `roots` of the
    // main database, as EXPLAIN lists it: OpenRead (or OpenWrite, ReopenIdx)
    // with the root page in P2 and the database in P3. A root page held in a
    // register (P5 flag OPFLAG_P2ISREG, 0x10) cannot be told and counts as
    // opening it.
    bool Opens(const char* sql, const std::vector<int>& roots) {
        std::string explain = std::string("EXPLAIN ") + sql;
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, explain.c_str(), static_cast<int>(explain.size()), &raw,
                               nullptr) != SQLITE_OK)
            FailHere();
        Statement program(raw);
        int rc;
        while ((rc = sqlite3_step(program.get())) == SQLITE_ROW) {
            std::string_view op =
                reinterpret_cast<const char*>(sqlite3_column_text(program.get(), 1));
            if (op != "OpenRead" && op != "OpenWrite" && op != "ReopenIdx") continue;
            int root = sqlite3_column_int(program.get(), 3);
            int database = sqlite3_column_int(program.get(), 4);
            int flags = sqlite3_column_int(program.get(), 6);
            if ((flags & 0x10) != 0) return true;
            if (database == 0 && std::find(roots.begin(), roots.end(), root) != roots.end())
                return true;
        }
        if (rc != SQLITE_DONE) FailHere();
        return false;
    }

    // True when `tail` holds no statement: blanks and comments only. Preparing
    // it runs nothing.
    bool OnlyCommentsIn(const char* tail) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v2(db_, tail, -1, &raw, nullptr);
        Statement next(raw);
        return rc == SQLITE_OK && next == nullptr;
    }

    sqlite3* db_;
    std::string path_;
};

class SqliteLedgerDb : public LedgerDb {
  public:
    SqliteLedgerDb(sqlite3* db, LedgerLocation location)
        : db_(db), location_(std::move(location)) {}
    ~SqliteLedgerDb() override { sqlite3_close_v2(db_); }

    RecordTable Query(const std::string& sql, const std::vector<Variant>& params) override {
        Statement stmt = Prepare(sql);
        for (std::size_t i = 0; i < params.size(); ++i)
            Bind(stmt.get(), static_cast<int>(i + 1), params[i]);
        return Collect(
            stmt.get(), OwnColumn, [](sqlite3_stmt*, int) {}, [&] { FailHere(); });
    }

    void ExecuteScript(const std::string& sql) override {
        char* message = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
            std::string why = message ? message : sqlite3_errmsg(db_);
            sqlite3_free(message);
            Fail(sqlite3_extended_errcode(db_), why, location_.path);
        }
    }

    // A connection of its own, so that nothing the ledger's servers do on
    // this one is open to the query, nor any of its settings changed.
    RecordTable RunReadOnly(const std::string& sql, const SqlLimits& limits) override {
        return UserQuery(location_).Run(sql, limits);
    }

  private:
    [[noreturn]] void FailHere() const {
        Fail(sqlite3_extended_errcode(db_), sqlite3_errmsg(db_), location_.path);
    }

    Statement Prepare(const std::string& sql) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &raw, nullptr) !=
            SQLITE_OK)
            FailHere();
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
        if (rc != SQLITE_OK) Fail(rc, sqlite3_errmsg(db_), location_.path);
    }

    sqlite3* db_;
    LedgerLocation location_;
};

}  // namespace

std::unique_ptr<LedgerDb> OpenSqliteLedger(const LedgerLocation& location, OpenMode mode) {
    sqlite3* db =
        OpenFile(location, mode == OpenMode::kRead ? SQLITE_OPEN_READONLY
                                                   : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE);
    if (mode == OpenMode::kWrite)
        sqlite3_exec(db, "PRAGMA foreign_keys = ON", nullptr, nullptr, nullptr);
    return std::make_unique<SqliteLedgerDb>(db, location);
}

}  // namespace qrv::suite
