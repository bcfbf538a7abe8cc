#include "suite/sql_expansion.h"

#include <gtest/gtest.h>

#include <string>

namespace qrv::suite {
namespace {

constexpr SqlLexing kSqlite{SqlDialect::kSqlite, false};
constexpr SqlLexing kPostgres{SqlDialect::kPostgres, false};

// WITH queries a0 .. a<n-1>, each naming the one before twice.
std::string Doubling(int n, const char* hint = "") {
    std::string sql = std::string("WITH a0 AS ") + hint + " (SELECT 1 AS x)";
    for (int i = 1; i < n; ++i)
        sql += ", a" + std::to_string(i) + " AS " + hint + " (SELECT p.x FROM a" +
               std::to_string(i - 1) + " p, a" + std::to_string(i - 1) + " q)";
    return sql + " SELECT count(*) FROM a" + std::to_string(n - 1);
}

TEST(ExpandedTokens, GrowsWithWhatTheParserCopies) {
    for (const SqlLexing& lexing : {kSqlite, kPostgres}) {
        EXPECT_EQ(ExpandedTokens("", lexing), 0u);
        EXPECT_EQ(ExpandedTokens("SELECT code FROM accounts -- all", lexing), 4u);
        // 11 tokens, and the 4 of a's "(SELECT 1)" where a is named
        EXPECT_EQ(ExpandedTokens("WITH a AS (SELECT 1) SELECT * FROM a", lexing), 15u);
        EXPECT_EQ(ExpandedTokens("WITH a AS (SELECT 1) SELECT * FROM a, a", lexing), 21u);
        // a recursive query names itself without growing
        EXPECT_EQ(ExpandedTokens("WITH RECURSIVE r(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM r) "
                                 "SELECT n FROM r",
                                 lexing),
                  23u + 12u);
        EXPECT_LT(ExpandedTokens(Doubling(10), lexing), 30'000u);
        EXPECT_GT(ExpandedTokens(Doubling(20), lexing), kMaxExpandedTokens);
        EXPECT_GT(ExpandedTokens(Doubling(20, "NOT MATERIALIZED"), lexing), kMaxExpandedTokens);
        EXPECT_GT(ExpandedTokens(Doubling(200), lexing), kMaxExpandedTokens);  // saturates
        // quoted identifiers name a definition too
        EXPECT_EQ(ExpandedTokens("WITH \"A\" AS (SELECT 1) SELECT * FROM \"A\", \"A\"", lexing),
                  21u);
    }
}

// Text the database reads as code is never taken for a string or comment:
// each hiding place gives the count of the same query without it.
TEST(ExpandedTokens, NamesCannotHideWhereTheDatabaseSeesCode) {
    struct Case {
        const SqlLexing& lexing;
        const char* hiding;
        const char* plain;
    } cases[] = {
        // SQLite: a $name(...) parameter may hold a quote
        {kSqlite, "WITH a AS (SELECT 1) SELECT $v(') FROM a, a -- '",
         "WITH a AS (SELECT 1) SELECT $v FROM a, a -- '"},
        {kSqlite, "WITH a AS (SELECT 1) SELECT [x'y] FROM a, a -- '",
         "WITH a AS (SELECT 1) SELECT [xy] FROM a, a -- '"},
        {kSqlite, "WITH a AS (SELECT 1) SELECT `x'` FROM a, a -- '",
         "WITH a AS (SELECT 1) SELECT `x` FROM a, a -- '"},
        // SQLite's block comments do not nest
        {kSqlite, "WITH a AS (SELECT 1) SELECT /* /* */ 1 FROM a, a",
         "WITH a AS (SELECT 1) SELECT 1 FROM a, a"},
        // PostgreSQL: E'' strings escape with a backslash, dollar quotes hold
        // quotes, block comments nest, $1 is a parameter
        {kPostgres, "WITH a AS (SELECT 1) SELECT E'\\'' FROM a, a -- '",
         "WITH a AS (SELECT 1) SELECT 'x' FROM a, a -- '"},
        {kPostgres, "WITH a AS (SELECT 1) SELECT $q$ ' $q$ FROM a, a -- '",
         "WITH a AS (SELECT 1) SELECT 'x' FROM a, a -- '"},
        {kPostgres, "WITH a AS (SELECT 1) SELECT /* /* */ ' */ 1 FROM a, a",
         "WITH a AS (SELECT 1) SELECT 1 FROM a, a"},
        {kPostgres, "WITH a AS (SELECT 1) SELECT a$b, $1 FROM a, a -- $b$",
         "WITH a AS (SELECT 1) SELECT ab, 1 FROM a, a -- $b$"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExpandedTokens(c.hiding, c.lexing), ExpandedTokens(c.plain, c.lexing))
            << c.hiding;
    // With standard_conforming_strings off, every string escapes with a backslash.
    EXPECT_EQ(ExpandedTokens("WITH a AS (SELECT 1) SELECT '\\'' FROM a, a -- '",
                             {SqlDialect::kPostgres, true}),
              ExpandedTokens("WITH a AS (SELECT 1) SELECT 'x' FROM a, a -- '", kPostgres));
}

}  // namespace
}  // namespace qrv::suite
