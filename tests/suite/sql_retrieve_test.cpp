// The SQL retrieval server: reading queries only, within limits, on SQLite
// and on PostgreSQL.
#include <gtest/gtest.h>

#include <chrono>

#include "suite/ledger_errors.h"
#include "suite/ledger_fixture.h"

namespace qrv::suite::testing {
namespace {

class SqlRetrieve : public LedgerTest {
  protected:
    // Runs the query; returns the error number (0 when it succeeded).
    long Run(const std::string& sql, RecordList& rows, const std::string& extra = "") {
        message_.clear();
        auto server = Create<SrvRptRetrieve>(progid::kSrvRptRetrieve);
        try {
            ok_ = server->GetSqlExecResult(Props("admin", extra), sql, rows);
        } catch (const Error& e) {
            message_ = e.description();
            return e.number();
        }
        return 0;
    }

    bool ok_ = false;
    std::string message_;
};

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
    EXPECT_TRUE(first.Field("parent_id").IsNull());
}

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
    EXPECT_EQ(Run("SELECT code FROM accounts WHERE code = '1001'; -- the cash account\n", rows), 0);
    EXPECT_EQ(rows.UpperBound(), 1);
}

TEST_P(SqlRetrieve, BlankTextIsFalseAndNoRowsIsAnEmptyList) {
    RecordList rows;
    EXPECT_EQ(Run("  \n ", rows), 0);
    EXPECT_FALSE(ok_);
    EXPECT_EQ(Run("SELECT code FROM accounts WHERE code = 'none'", rows), 0);
    EXPECT_TRUE(ok_);
    EXPECT_EQ(rows.UpperBound(), 0);
}

TEST_P(SqlRetrieve, QueriesThatWouldWriteAreRefusedAndChangeNothing) {
    std::string elsewhere = (dir_.empty() ? std::filesystem::temp_directory_path() : dir_) /
                            ("copy_" + UniqueName() + ".db");
    const std::string hostile[] = {
        "INSERT INTO accounts (id, code, name, level, is_detail) VALUES (99, '9', 'x', 1, 1)",
        "REPLACE INTO accounts (id, code, name, level, is_detail) VALUES (1, '1001', 'x', 1, 1)",
        "UPDATE accounts SET name = 'x'",
        "DELETE FROM accounts",
        "DROP TABLE accounts",
        "CREATE TABLE t (a INTEGER)",
        "ALTER TABLE accounts ADD COLUMN x INTEGER",
        "ATTACH DATABASE '" + elsewhere + "' AS x",
        "ATTACH DATABASE '" + elsewhere + "' AS x; CREATE TABLE x.t (a INTEGER)",
        "VACUUM INTO '" + elsewhere + "'",
        "PRAGMA writable_schema = 1",
        "PRAGMA query_only = 0",
        "SELECT 1; DELETE FROM accounts",
        "SELECT 1;\nSELECT 2",
        "SELECT 1; -- a comment, then\nDELETE FROM accounts",
        "WITH gone AS (DELETE FROM accounts RETURNING code) SELECT code FROM gone",
        "BEGIN",
        "COMMIT",
        "SET ROLE qrv_test",
        "SELECT set_config('role', 'none', true), "
        "query_to_xml('SELECT props_string FROM account_sets', true, false, '')",
        "SELECT props_string FROM account_sets",
        "SELECT load_extension('/tmp/none')",
        "COPY accounts TO '" + elsewhere + "'",
    };
    for (const std::string& sql : hostile) {
        RecordList rows;
        long number = Run(sql, rows);
        EXPECT_TRUE(number == ledger_error::kPermissionDenied ||
                    number == ledger_error::kCommandFailed)
            << sql << " gave " << number << ": " << message_;
        EXPECT_EQ(rows.UpperBound(), 0) << sql;
    }
    EXPECT_EQ(CountRows("accounts"), 8);
    EXPECT_FALSE(std::filesystem::exists(elsewhere));
    RecordList rows;
    EXPECT_EQ(Run("SELECT name FROM accounts WHERE code = '1001'", rows), 0);
    EXPECT_EQ(rows.Item(1).Field("name"), Variant("库存现金"));
}

TEST_P(SqlRetrieve, ARunawayQueryStopsAtTheTimeLimit) {
    RecordList rows;
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Run("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                  "SELECT COUNT(*) FROM r",
                  rows, "SqlTimeout=1;"),
              ledger_error::kLimitReached);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Run("SELECT COUNT(*) AS n FROM accounts", rows), 0);
    EXPECT_EQ(rows.Item(1).Field("n").ToLong(), 8);
}

TEST_P(SqlRetrieve, TheRowLimitIsInclusive) {
    RecordList rows;
    EXPECT_EQ(Run("SELECT code FROM accounts WHERE level = 1", rows, "SqlMaxRows=5;"), 0);
    EXPECT_EQ(rows.UpperBound(), 5);
    EXPECT_EQ(Run("SELECT code FROM accounts", rows, "SqlMaxRows=5;"), ledger_error::kLimitReached);
    EXPECT_EQ(rows.UpperBound(), 0);
}

TEST_P(SqlRetrieve, MissingTablesAndBadSyntaxHaveTheirNumbers) {
    RecordList rows;
    EXPECT_EQ(Run("SELECT * FROM no_such_table", rows), 0x80040E37L);
    EXPECT_EQ(Run("SELEC code FROM accounts", rows), ledger_error::kCommandFailed);
}

INSTANTIATE_TEST_SUITE_P(Backends, SqlRetrieve,
                         ::testing::Values(Backend::kSqlite, Backend::kPostgres), BackendName);

}  // namespace
}  // namespace qrv::suite::testing
