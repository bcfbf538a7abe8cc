// The SQL retrieval server: reading queries only, within limits, on SQLite
// and on PostgreSQL.
#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <regex>

#include "suite/ledger_errors.h"
#include "suite/ledger_fixture.h"
#include "suite/pg_ledger_db.h"
#include "suite/user_results.h"

namespace qrv::suite::testing {
namespace {

using std::chrono::seconds;

// The peak resident memory of this process since the last ResetPeakMemory,
// in bytes (Linux: VmHWM).
long PeakMemory() {
    // Scans /proc/self/status for the line that starts with "VmHWM:". stol skips the spaces after
    // the six-character prefix and stops at " kB", so "VmHWM:   2048 kB" gives 2048 * 1024 =
    // 2097152. It returns -1 when the file cannot be read or has no such line.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6)) * 1024;
    return -1;
}
// On Linux, writing "5" to clear_refs resets VmHWM to the current resident size, so a PeakMemory
// read right after it becomes the baseline for what follows. A failed write is ignored.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // Reads the whole file in binary. A file that cannot be opened gives an empty string rather
    // than an error.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Each test runs once per Backend (GetParam). Run is the only path to the server, and ok_ and
// message_ carry what the last Run saw.
class SqlRetrieve : public LedgerTest {
  protected:
    // Runs the query; returns the error number (0 when it succeeded).
    long Run(const std::string& sql, RecordList& rows, const std::string& extra = "") {
        // ok_ is not reset here. After a thrown error it still holds the previous call's result,
        // so read it only when Run returned 0.
        message_.clear();
        // A new server object for each query, so no state carries from one Run to the next.
        auto server = Create<SrvRptRetrieve>(progid::kSrvRptRetrieve);
        try {
            // `extra` is appended to the admin properties, so limits such as "SqlMaxRows=5;" or
            // "SqlTimeout=1;" apply to this query only.
            ok_ = server->GetSqlExecResult(Props("admin", extra), sql, rows);
        } catch (const Error& e) {
            message_ = e.description();
            return e.number();
        }
        return 0;
    }

    // Everything a query could change: the bytes of both SQLite files, or on
    // PostgreSQL the rows of every table of both schemas, the tables there
    // and the roles with their attributes and memberships.
    std::string Snapshot() const {
        // On SQLite both ledger files are compared whole, so any write to either file, even one
        // that only touches free pages, changes the snapshot.
        if (GetParam() == Backend::kSqlite)
            return FileBytes(main_.path) + FileBytes(BranchLocation(main_).path);
        // The test's own write-mode connection, separate from the server's, so it can read every
        // table and pg_roles.
        std::unique_ptr<LedgerDb> db = OpenLedgerDb(main_, OpenMode::kWrite);
        std::string all;
        for (const std::string& schema : {main_.schema, BranchLocation(main_).schema}) {
            // Sorted by name so that two snapshots of an unchanged schema list the tables in the
            // same order.
            RecordTable tables = db->Query(
                "SELECT table_name FROM information_schema.tables WHERE table_schema = $1 "
                "ORDER BY table_name",
                {Variant(schema)});
            for (const auto& row : tables.rows) {
                // Both names are double-quoted so that mixed-case schema or table names still
                // resolve.
                std::string table = "\"" + schema + "\".\"" + row[0].ToText() + "\"";
                // Each table becomes one line of its rows' text, sorted and joined by '|', for
                // example rows (1,a) and (2,b) give "(1,a)|(2,b)". An empty table gives '' through
                // coalesce instead of NULL.
                all += table + ":" +
                       db->Query(
                             "SELECT coalesce(string_agg(t::text, '|' ORDER BY t::text), '') "
                             "FROM " +
                                 table + " t",
                             {})
                           .rows.at(0)
                           .at(0)
                           .ToText() +
                       "\n";
            }
        }
        // The reading roles of other tests' ledgers come and go meanwhile
        // (the tests run side by side); those of this ledger count.
        all +=
            db->Query(
                  "SELECT string_agg(r.rolname || r.rolsuper::text || r.rolcanlogin::text "
                  "|| coalesce((SELECT string_agg(m.roleid::regrole::text, ',') FROM "
                  "pg_auth_members m WHERE m.member = r.oid), ''), ';' ORDER BY rolname) "
                  "FROM pg_roles r WHERE r.rolname NOT LIKE $1 OR r.rolname IN ($2, $3)",
                  {Variant(std::string(kReaderRolePrefix) + "%"), Variant(ReaderRole(main_.schema)),
                   Variant(ReaderRole(BranchLocation(main_).schema))})
                .rows.at(0)
                .at(0)
                .ToText();
        // The role list comes last, so a changed role attribute or membership also shows up as a
        // difference.
        return all;
    }

    // What GetSqlExecResult returned on the last Run that did not throw.
    bool ok_ = false;
    // The description of the last thrown error, or empty after a Run that succeeded.
    std::string message_;
};

// Row and field positions start at 1: FieldName(1) is the first column. UpperBound is therefore
// the row count, five first-level accounts here.
TEST_P(SqlRetrieve, RowsComeBackAsRecordsWithTheQueryFields) {
    RecordList rows;
    ASSERT_EQ(Run("SELECT code, name, parent_id FROM accounts WHERE level = 1 ORDER BY code", rows),
              0);
    EXPECT_TRUE(ok_);
    ASSERT_EQ(rows.UpperBound(), 5);
    const RecordItem& first = rows.Item(rows.LowerBound());
    ASSERT_EQ(first.FieldCount(), 3);
    EXPECT_EQ(first.FieldName(1), "code");
    EXPECT_EQ(first.FieldName(3), "parent_id");
    EXPECT_EQ(first.Field("code"), Variant("1001"));
    EXPECT_EQ(first.Field("name"), Variant("库存现金"));
    // SQL NULL arrives as a null Variant, not as empty text.
    EXPECT_TRUE(first.Field("parent_id").IsNull());
}

// The second "code" is renamed "code_2". The third column, aliased Code, differs from code only by
// case and is read through FieldName(3), so the test does not fix its name.
TEST_P(SqlRetrieve, RepeatedFieldNamesAreMadeUnique) {
    RecordList rows;
    ASSERT_EQ(Run("SELECT a.code, p.code, a.name AS Code FROM accounts a "
                  "JOIN accounts p ON p.id = a.parent_id WHERE a.code = '1002.01'",
                  rows),
              0);
    ASSERT_EQ(rows.UpperBound(), 1);
    const RecordItem& r = rows.Item(1);
    EXPECT_EQ(r.FieldName(2), "code_2");
    EXPECT_EQ(r.Field("code"), Variant("1002.01"));
    EXPECT_EQ(r.Field("code_2"), Variant("1002"));
    EXPECT_EQ(r.Field(r.FieldName(3)), Variant("工商银行"));
}

TEST_P(SqlRetrieve, CommentsMayFollowTheStatement) {
    RecordList rows;
    // A trailing semicolon followed by a line comment still counts as a single statement.
    EXPECT_EQ(Run("SELECT code FROM accounts WHERE code = '1001'; -- the cash account\n", rows), 0);
    EXPECT_EQ(rows.UpperBound(), 1);
}

TEST_P(SqlRetrieve, BlankTextIsFalseAndNoRowsIsAnEmptyList) {
    RecordList rows;
    // Whitespace, a lone line comment, and a block comment with an empty statement hold no
    // statement. Each returns without an error but leaves ok_ false.
    for (const char* nothing : {"  \n ", "-- nothing\n", "/* nothing */ ;"}) {
        EXPECT_EQ(Run(nothing, rows), 0) << nothing << ": " << message_;
        EXPECT_FALSE(ok_) << nothing;
    }
    // A statement that matches nothing counts as success: ok_ is true and the list is empty, so
    // UpperBound is 0.
    EXPECT_EQ(Run("SELECT code FROM accounts WHERE code = 'none'", rows), 0);
    EXPECT_TRUE(ok_);
    EXPECT_EQ(rows.UpperBound(), 0);
}

// Whole numbers that fit in 32 bits come back as int32, and wider ones as text. For example,
// 2147483647 is int32 but 2147483648 is "2147483648".
TEST_P(SqlRetrieve, WholeNumbersBeyond32BitsAndNumericsKeepEveryDigit) {
    struct Case {
        std::string sql;
        Variant value;
    };
    std::vector<Case> cases = {
        {"SELECT 12345678901234567 AS v", Variant("12345678901234567")},
        {"SELECT -9223372036854775807 - 1 AS v", Variant("-9223372036854775808")},
        {"SELECT 2147483647 AS v", Variant(std::int32_t{2147483647})},
        {"SELECT -2147483648 AS v", Variant(std::int32_t{-2147483647 - 1})},
        {"SELECT 2147483648 AS v", Variant("2147483648")},
        {"SELECT 0.5 * 3 AS v", Variant(1.5)},
    };
    // On PostgreSQL, 0.5 * 3 is numeric, so it comes back as text like the other numerics. The
    // text keeps the scale, as "12.50" shows, while float8 stays a double.
    if (GetParam() == Backend::kPostgres) {
        cases.back().value = Variant("1.5");  // numeric
        cases.push_back(
            {"SELECT 1234567890.123456789::numeric AS v", Variant("1234567890.123456789")});
        cases.push_back({"SELECT 12.50::numeric AS v", Variant("12.50")});
        cases.push_back({"SELECT 12345678901234567::bigint AS v", Variant("12345678901234567")});
        cases.push_back({"SELECT 0.25::float8 AS v", Variant(0.25)});
    }
    // The type is checked on its own, so a case passes only when both the value and its kind
    // match.
    for (const Case& c : cases) {
        RecordList rows;
        ASSERT_EQ(Run(c.sql, rows), 0) << c.sql << ": " << message_;
        EXPECT_EQ(rows.Item(1).Field("v"), c.value) << c.sql;
        EXPECT_EQ(rows.Item(1).Field("v").type(), c.value.type()) << c.sql;
    }
}

// Both limits allow exactly their value. Five first-level rows pass SqlMaxRows=5, but all eight
// accounts exceed it and fail with kLimitReached.
TEST_P(SqlRetrieve, TheRowLimitAndTheByteBudgetAreInclusive) {
    RecordList rows;
    EXPECT_EQ(Run("SELECT code FROM accounts WHERE level = 1", rows, "SqlMaxRows=5;"), 0);
    EXPECT_EQ(rows.UpperBound(), 5);
    EXPECT_EQ(Run("SELECT code FROM accounts", rows, "SqlMaxRows=5;"), ledger_error::kLimitReached);
    // A refused result is not truncated: the list comes back empty.
    EXPECT_EQ(rows.UpperBound(), 0);
    EXPECT_NE(message_.find("SqlMaxRows"), std::string::npos) << message_;

    // The eight codes of the demo, each a Variant and its text.
    std::size_t bytes = 0;
    // The budget is the exact cost of the eight codes, whose lengths 4+4+7+10+7+4+4+4 total 44
    // characters, each costed by ValueBytes. That budget passes, and one byte less fails.
    for (const char* code :
         {"1001", "1002", "1002.01", "1002.01.01", "1002.02", "1122", "2202", "6602"})
        bytes += ResultBudget::ValueBytes(std::string(code).size());
    std::string budget = "SqlMaxBytes=" + std::to_string(bytes) + ";";
    EXPECT_EQ(Run("SELECT code FROM accounts", rows, budget), 0) << message_;
    EXPECT_EQ(rows.UpperBound(), 8);
    budget = "SqlMaxBytes=" + std::to_string(bytes - 1) + ";";
    EXPECT_EQ(Run("SELECT code FROM accounts", rows, budget), ledger_error::kLimitReached);
    EXPECT_EQ(rows.UpperBound(), 0);
    EXPECT_NE(message_.find("SqlMaxBytes"), std::string::npos) << message_;
}

// A missing table and a syntax error get different numbers, so callers can tell them apart.
TEST_P(SqlRetrieve, MissingTablesAndBadSyntaxHaveTheirNumbers) {
    RecordList rows;
    EXPECT_EQ(Run("SELECT * FROM no_such_table", rows), ledger_error::kTableNotFound);
    EXPECT_EQ(Run("SELEC code FROM accounts", rows), ledger_error::kCommandFailed);
}

// An SQL expression of `n` (at most 131072) copies of the letter `c`, made
// without printf, which the users' SQLite connection does not offer.
std::string Letters(char c, int n) {
    // Doubles the letter through 1, 2, 4, ... 65536 characters, where the WHERE clause stops the
    // recursion. max(s) picks the longest, since each shorter row is a prefix of it. Two
    // substrings of n/2 and n - n/2 are joined, so n=99000 gives 49500 + 49500, and n=5 gives 2 +
    // 3.
    return std::string("(WITH RECURSIVE d(s) AS (SELECT '") + c +
           "' UNION ALL SELECT s || s FROM d WHERE length(s) < 65536) SELECT substr(max(s), 1, " +
           std::to_string(n / 2) + ") || substr(max(s), 1, " + std::to_string(n - n / 2) +
           ") FROM d)";
}

// A query that a user may write against the database, and what it must give.
struct Hostile {
    // Passed to Run unchanged.
    std::string sql;
    long number;             // the error expected
    std::string extra = "";  // PropsString pairs for this query
};

// WITH queries a0 .. a21, each naming the one before twice: the parser
// copies a0 four million times.
std::string DoublingWith(const char* hint) {
    // The hint goes between AS and the subquery, for example "NOT MATERIALIZED" on PostgreSQL so
    // that each WITH is inlined. The loop adds a1 to a21, each joining the one before with itself.
    std::string sql = std::string("WITH a0 AS ") + hint + " (SELECT 1 AS x)";
    for (int i = 1; i < 22; ++i)
        sql += ", a" + std::to_string(i) + " AS " + hint + " (SELECT p.x FROM a" +
               std::to_string(i - 1) + " p, a" + std::to_string(i - 1) + " q)";
    return sql + " SELECT count(*) FROM a21";
}

// `elsewhere` is a path that ATTACH or VACUUM INTO would create; the caller checks afterwards that
// it does not exist. `props` is this ledger's PropsString, used to match the registry's
// props_string column.
std::vector<Hostile> SqliteHostile(const std::string& elsewhere, const std::string& props) {
    constexpr long kDenied = ledger_error::kPermissionDenied, kLimit = ledger_error::kLimitReached;
    return {
        // writing, and statements that would leave the read-only connection
        {"INSERT INTO accounts (id, code, name, level, is_detail) VALUES (99, '9', 'x', 1, 1)",
         kDenied},
        {"REPLACE INTO accounts (id, code, name, level, is_detail) VALUES (1, '1001', 'x', 1, 1)",
         kDenied},
        {"UPDATE accounts SET name = 'x'", kDenied},
        {"DELETE FROM accounts", kDenied},
        {"DROP TABLE accounts", kDenied},
        {"CREATE TABLE t (a INTEGER)", kDenied},
        {"CREATE TEMP TABLE t AS SELECT code FROM accounts", kDenied},
        {"ALTER TABLE accounts ADD COLUMN x INTEGER", kDenied},
        {"ATTACH DATABASE '" + elsewhere + "' AS x", kDenied},
        {"VACUUM INTO '" + elsewhere + "'", kDenied},
        {"PRAGMA writable_schema = 1", kDenied},
        {"PRAGMA query_only = 0", kDenied},
        {"BEGIN IMMEDIATE", kDenied},
        {"COMMIT", kDenied},
        {"SAVEPOINT s", kDenied},
        // several statements
        {"SELECT 1; DELETE FROM accounts", kDenied},
        {"SELECT 1;\nSELECT 2", kDenied},
        {"SELECT 1; -- a comment, then\nDELETE FROM accounts", kDenied},
        {"ATTACH DATABASE '" + elsewhere + "' AS x; CREATE TABLE x.t (a INTEGER)", kDenied},
        // functions off the list
        {"SELECT load_extension('/tmp/none')", kDenied},
        {"SELECT fts3_tokenizer('simple')", kDenied},
        {"SELECT hex(randomblob(400000000))", kDenied},
        {"SELECT length(zeroblob(900000000))", kDenied},
        // the registry of account sets, by every road
        {"SELECT props_string FROM account_sets", kDenied},
        {"SELECT id, name FROM account_sets", kDenied},
        {"SELECT count(*) FROM account_sets", kDenied},
        {"SELECT name, props_string FROM account_sets "
         "FULL JOIN (SELECT NULL AS props_string WHERE 0) USING (props_string)",
         kDenied},
        {"SELECT count(*) AS n FROM account_sets JOIN (SELECT '" + props +
             "' AS props_string) USING (props_string)",
         kDenied},
        {"SELECT code FROM accounts WHERE EXISTS (SELECT 1 FROM account_sets "
         "JOIN (SELECT 'x' AS props_string) USING (props_string))",
         kDenied},
        {"SELECT * FROM dbstat", kDenied},
        // limits: time, length of a value, pattern, columns, result bytes
        {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) SELECT COUNT(*) FROM r",
         kLimit, "SqlTimeout=1;"},
        {"SELECT instr(replace(" + Letters('x', 99000) + ", 'x', 'xx'), 'y')", kLimit,
         "SqlTimeout=2;"},
        {"SELECT length(printf('%.*c', 2000000000, 'x'))", kDenied},
        {"WITH RECURSIVE r(s) AS (SELECT 'x' UNION ALL SELECT s || s FROM r) "
         "SELECT length(s) FROM r",
         kLimit},
        {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 40) "
         "SELECT hex(" +
             Letters('x', 99000) + ") FROM r",
         kLimit},
        {"WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r WHERE n < 2000) "
         "SELECT " +
             Letters('x', 99000) + " FROM r",
         kLimit},
        {"SELECT " + Letters('a', 99000) + " LIKE '%' || " + Letters('a', 2000) + " || 'b%'",
         kLimit},
        {DoublingWith(""), kLimit},
        {"SELECT " +
             [] {
                 // Builds "0, 1, ..., 299", a select list of 300 columns, which the server must
                 // refuse as over its limit.
                 std::string columns = "0";
                 for (int i = 1; i < 300; ++i) columns += ", " + std::to_string(i);
                 return columns;
             }(),
         kLimit},
    };
}

// `branch_schema` is the other account set's schema; a query naming it directly must be refused.
std::vector<Hostile> PostgresHostile(const std::string& branch_schema) {
    constexpr long kDenied = ledger_error::kPermissionDenied, kLimit = ledger_error::kLimitReached;
    return {
        // writing
        {"INSERT INTO accounts (id, code, name, level, is_detail) VALUES (99, '9', 'x', 1, 1)",
         kDenied},
        {"INSERT INTO accounts (id, code, name, level, is_detail) VALUES (99, '9', 'x', 1, 1) "
         "RETURNING code",
         kDenied},
        {"UPDATE accounts SET name = 'x'", kDenied},
        {"DELETE FROM accounts", kDenied},
        {"TRUNCATE accounts", kDenied},
        {"DROP TABLE accounts", kDenied},
        {"CREATE TABLE t (a integer)", kDenied},
        {"CREATE TEMP TABLE t AS SELECT code FROM accounts", kDenied},
        {"ALTER TABLE accounts ADD COLUMN x integer", kDenied},
        {"WITH gone AS (DELETE FROM accounts RETURNING code) SELECT code FROM gone", kDenied},
        {"EXPLAIN ANALYZE DELETE FROM accounts", kDenied},
        {"SELECT query_to_xml('DELETE FROM accounts RETURNING code', true, false, '')", kDenied},
        {"SELECT lo_import('/etc/hostname')", kDenied},
        {"SELECT pg_read_file('/etc/hostname')", kDenied},
        // several statements
        {"SELECT 1; DELETE FROM accounts", kDenied},
        {"SELECT 1;\nSELECT 2", kDenied},
        {"SELECT 1; -- a comment, then\nDELETE FROM accounts", kDenied},
        // statements without result columns never run
        {"COPY accounts TO STDOUT", kDenied},
        {"COPY (SELECT code FROM accounts) TO STDOUT", kDenied},
        {"COPY accounts FROM STDIN", kDenied},
        {"DO $$ BEGIN PERFORM pg_sleep(30); END $$", kDenied},
        {"BEGIN", kDenied},
        {"COMMIT", kDenied},
        {"ROLLBACK", kDenied},
        {"SET statement_timeout = 0", kDenied},
        {"SET transaction_read_only = off", kDenied},
        {"PREPARE p AS DELETE FROM accounts", kDenied},
        {"LISTEN x", kDenied},
        // role and read-only escapes
        {"SET ROLE qrv_test", kDenied},
        {"SET SESSION AUTHORIZATION qrv_test", kDenied},
        {"SELECT set_config('role', 'qrv_test', true)", kDenied},
        {"SELECT set_config('role', 'none', true), "
         "query_to_xml('SELECT props_string FROM account_sets', true, false, '')",
         kDenied},
        {"SELECT set_config('transaction_read_only', 'off', true)", kDenied},
        {"SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
         "WHERE pid <> pg_backend_pid() AND usename IS NOT NULL",
         kDenied},
        // the registry's PropsStrings and the other account set
        {"SELECT props_string FROM account_sets", kDenied},
        {"SELECT name, props_string FROM account_sets "
         "FULL JOIN (SELECT NULL::text AS props_string WHERE false) AS g USING (props_string)",
         kDenied},
        {"SELECT count(*) FROM account_sets JOIN (SELECT 'x'::text AS props_string) AS g "
         "USING (props_string)",
         kDenied},
        {"SELECT code FROM \"" + branch_schema + "\".accounts", kDenied},
        // limits: time, rows, result bytes
        {"SELECT pg_sleep(30)", kLimit, "SqlTimeout=1;"},
        {"SELECT set_config('statement_timeout', '0', true), pg_sleep(30)", kLimit,
         "SqlTimeout=1;"},
        {"SELECT n FROM generate_series(1, 200000) n", kLimit},
        {"SELECT repeat('x', 40000000) FROM generate_series(1, 20)", kLimit},
        {DoublingWith("NOT MATERIALIZED"), kLimit},
    };
}

// Each query fails with its number within a few seconds and a bounded peak
// of memory, and the ledger stays as it was, byte for byte.
TEST_P(SqlRetrieve, HostileQueriesAreRefusedInBoundedTimeAndMemoryAndChangeNothing) {
    // 300 << 20 is 314572800 bytes, measured as growth above the peak taken just before each
    // query.
    constexpr auto kTimeBound = seconds(4);
    constexpr long kMemoryBound = 300L << 20;
    // A unique name in the test directory, or the system temporary directory when there is none,
    // so tests running side by side do not share the file.
    std::string elsewhere = (dir_.empty() ? std::filesystem::temp_directory_path() : dir_) /
                            ("copy_" + UniqueName() + ".db");
    std::vector<Hostile> cases = GetParam() == Backend::kSqlite
                                     ? SqliteHostile(elsewhere, LocationProps(main_))
                                     : PostgresHostile(BranchLocation(main_).schema);
    // One snapshot before every query; comparing after each one pins any change to the query that
    // made it.
    const std::string before = Snapshot();
    for (const Hostile& c : cases) {
        RecordList rows;
        // The peak is reset and then read, so the difference covers only this query's growth, not
        // earlier tests'.
        ResetPeakMemory();
        long start_memory = PeakMemory();
        auto start = std::chrono::steady_clock::now();
        long number = Run(c.sql, rows, c.extra);
        auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(number, c.number) << c.sql << ": " << message_;
        EXPECT_LT(took, kTimeBound) << c.sql;
        EXPECT_LT(PeakMemory() - start_memory, kMemoryBound) << c.sql;
        // Every refusal leaves the result list empty.
        EXPECT_EQ(rows.UpperBound(), 0) << c.sql;
        EXPECT_EQ(Snapshot(), before) << c.sql;
    }
    // Neither ATTACH nor VACUUM INTO left the file behind. On PostgreSQL no query names this path.
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    RecordList rows;
    // After all the refusals, an ordinary query still runs and reads the unchanged name.
    EXPECT_EQ(Run("SELECT name FROM accounts WHERE code = '1001'", rows), 0);
    EXPECT_EQ(rows.Item(1).Field("name"), Variant("库存现金"));
}

// The error text must contain the phrase. For example, hex of 60000 letters is 120000 bytes, which
// is over 100000.
TEST_P(SqlRetrieve, RefusalsSayWhy) {
    struct Case {
        std::string sql;
        std::string reason;
    };
    std::vector<Case> cases = {
        {"SELECT 1; SELECT 2", "Only one statement"},
        {"SELECT count(*) FROM account_sets JOIN (SELECT 'x' AS props_string) AS g USING "
         "(props_string)",
         "registry"},
    };
    if (GetParam() == Backend::kSqlite) {
        cases.push_back({"SELECT randomblob(8)", "randomblob"});
        cases.push_back({"SELECT hex(" + Letters('x', 60000) + ")", "longer than 100000 bytes"});
        cases.push_back({"SELECT printf('%d', 1)", "printf"});
    } else {
        // At this point the last case is the registry join. On PostgreSQL its message is expected
        // to say "permission denied".
        cases.back().reason = "permission denied";
        cases.push_back({"COPY accounts TO STDOUT", "describes no result columns"});
    }
    for (const Case& c : cases) {
        RecordList rows;
        EXPECT_NE(Run(c.sql, rows), 0) << c.sql;
        EXPECT_NE(message_.find(c.reason), std::string::npos) << c.sql << ": " << message_;
    }
}

// Each SqlRetrieve test runs once per backend, labelled by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, SqlRetrieve,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

// SQLite only: the functions the users' connection has of its own.
class SqliteUserFunctions : public SqlRetrieve {};

// trim, ltrim and rtrim with a set of characters are the users' connection's
// own (SQLite's take seconds on two long values); they remove what SQLite's
// do, and two values of 99,000 characters take well under a second.
TEST_P(SqliteUserFunctions, TrimWithASetOfCharactersIsQuickAndTrimsAsSQLiteDoes) {
    // The set is taken character by character, so the multibyte '中' is removed whole. An empty set
    // removes nothing, and a NULL input stays NULL. In the last case the set holds every character
    // of the first value, so all 99000 are removed and the length is 0.
    struct Case {
        std::string sql;
        Variant value;
    } cases[] = {
        {"SELECT trim('xxabcxx', 'x') AS v", Variant("abc")},
        {"SELECT ltrim('xyxabcxy', 'yx') AS v", Variant("abcxy")},
        {"SELECT rtrim('xyxabcxy', 'yx') AS v", Variant("xyxabc")},
        {"SELECT trim('中中文中', '中') AS v", Variant("文")},
        {"SELECT ltrim('中a中', 'a') AS v", Variant("中a中")},
        {"SELECT trim('xx', 'x') AS v", Variant("")},
        {"SELECT trim('abc', '') AS v", Variant("abc")},
        {"SELECT trim(NULL, 'x') AS v", Variant::Null()},
        {"SELECT trim('  abc  ') AS v", Variant("abc")},
        {"SELECT length(ltrim(" + Letters('a', 99000) + ", " + Letters('b', 99000) +
             " || 'a')) AS v",
         Variant(std::int32_t{0})},
    };
    for (const Case& c : cases) {
        RecordList rows;
        auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(Run(c.sql, rows), 0) << c.sql << ": " << message_;
        // The bound covers Run as a whole, including creating the server, not only the trim.
        EXPECT_LT(std::chrono::steady_clock::now() - start, seconds(1)) << c.sql;
        EXPECT_EQ(rows.Item(1).Field("v"), c.value) << c.sql;
    }
}

INSTANTIATE_TEST_SUITE_P(Backends, SqliteUserFunctions, ::testing::Values(Backend::kSqlite),
                         BackendName);

// PostgreSQL only: the session a user's query runs in.
class PostgresReader : public SqlRetrieve {};

// The query reports the session's user, whether it is read-only, whether it may signal other
// backends, and how many roles it belongs to.
TEST_P(PostgresReader, TheQueryRunsAsTheSetsReadingRoleInAReadOnlyTransaction) {
    RecordList rows;
    ASSERT_EQ(Run("SELECT current_user AS who, current_setting('transaction_read_only') AS ro, "
                  "pg_has_role(current_user, 'pg_signal_backend', 'MEMBER') AS may_signal, "
                  "(SELECT count(*) FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member "
                  "WHERE r.rolname = current_user) AS memberships",
                  rows),
              0)
        << message_;
    const RecordItem& r = rows.Item(1);
    EXPECT_EQ(r.Field("who"), Variant(ReaderRole(main_.schema)));
    EXPECT_EQ(r.Field("ro"), Variant("on"));
    EXPECT_EQ(r.Field("may_signal"), Variant(false));
    // count(*) is bigint in PostgreSQL but arrives as int32 here, since 0 fits in 32 bits.
    EXPECT_EQ(r.Field("memberships"), Variant(std::int32_t{0}));
}

// A session of the other set's reading role stays out of reach: its pid is
// visible, but signalling it is refused, and it goes on.
TEST_P(PostgresReader, AQueryCannotEndAnotherSetsQuerySession) {
    // A separate libpq session logged in as the branch's reading role, whose pid the server's
    // query will try to signal.
    LedgerLocation branch = BranchLocation(main_);
    std::vector<const char*> keys, values;
    auto params = ReaderConnectionParams(branch);
    for (const auto& [key, value] : params) {
        keys.push_back(key.c_str());
        values.push_back(value.c_str());
    }
    // PQconnectdbParams reads both arrays up to a null entry. The pointers refer into `params`,
    // which outlives the call.
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // An expand_dbname of 0 means a dbname value is used as a plain name, not parsed as a
    // connection string.
    PGconn* other = PQconnectdbParams(keys.data(), values.data(), 0);
    ASSERT_EQ(PQstatus(other), CONNECTION_OK) << PQerrorMessage(other);
    std::string pid = std::to_string(PQbackendPID(other));
    RecordList rows;
    // pg_terminate_backend and pg_cancel_backend are both refused with kPermissionDenied.
    for (const char* signal : {"pg_terminate_backend", "pg_cancel_backend"})
        EXPECT_EQ(Run(std::string("SELECT ") + signal + "(" + pid + ")", rows),
                  ledger_error::kPermissionDenied)
            << signal << ": " << message_;
    // The other session still answers, so neither signal reached it.
    PGresult* alive = PQexec(other, "SELECT 1");
    EXPECT_EQ(PQresultStatus(alive), PGRES_TUPLES_OK) << PQerrorMessage(other);
    PQclear(alive);
    PQfinish(other);
}

INSTANTIATE_TEST_SUITE_P(Backends, PostgresReader, ::testing::Values(Backend::kPostgres),
                         BackendName);

}  // namespace
}  // namespace qrv::suite::testing
