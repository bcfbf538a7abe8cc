// The SQL page of the batch-fill dialog: the keyword guard, the query on the
// demo ledger, its list, and the fill of its rows.
#include <gtest/gtest.h>

#include "batchfill/batch_fill_fixture.h"
#include "batchfill/safe_query.h"
#include "services/report_props.h"

namespace qrv::batchfill {
namespace {

using Strings = std::vector<std::string>;

// The guard matches its keywords case-insensitively anywhere in the text: inside a longer name
// such as LastUpdated or created_at, and inside a quoted literal such as 'deleted'. When several
// appear, the first in the guard's own order decides. DELETE comes before INSERT in the text, yet
// the insert message is given.
TEST(SafeQuery, GuardRefusesKeywordsInItsOrder) {
    struct Case {
        const char* sql;
        const char* message;
    };
    for (const Case& c : {
             // An empty message means the query passes the guard.
             Case{"SELECT code FROM accounts", ""},
             Case{"select LastUpdated from t", "不得进行修改记录的操作！"},
             Case{"select created_at from t", "不得进行创建数据库对象的操作！"},
             Case{"DELETE FROM t; INSERT INTO t VALUES (1)", "不得进行新增记录的操作！"},
             Case{"drop table t", "不得进行删去数据库对象的操作！"},
             Case{"select 'deleted' as x", "不得进行删除记录的操作！"},
         })
        EXPECT_EQ(GuardMessage(c.sql), c.message) << c.sql;
}

// Wraps the text as a JSON string for the scripts below, escaping only double quotes, so the SQL
// passed in here must hold no backslash or control character.
std::string Json(const std::string& text) {
    std::string quoted = "\"";
    for (char ch : text) quoted += ch == '"' ? std::string("\\\"") : std::string(1, ch);
    return quoted + "\"";
}

// Types the query, runs it, then plays `more`.
std::string Query(const std::string& sql, const std::string& more = "") {
    // `more` is spliced in after the click on cmdExec, inside the array, so it must start with a
    // comma, as in `, {"click": "CmdOK"}`; an empty `more` leaves three actions.
    return R"([{"choose": "TabGuide", "item": "Sql"}, {"type": "TxtSql", "text": )" + Json(sql) +
           R"(}, {"click": "cmdExec"})" + more + "]";
}

// Each row becomes one text with a bar after every field, header first, taking one SubItem per
// column header. A column with no value leaves an empty field, as in the two bars that end each
// currency row.
Strings Listed(const forms::ListView& list) {
    Strings rows;
    std::string header;
    for (const forms::ColumnHeader& h : list.column_headers) header += h.text + "|";
    rows.push_back(header);
    for (const forms::ListItem& item : list.Items()) {
        std::string row;
        for (std::size_t c = 0; c < list.column_headers.size(); ++c)
            row += item.SubItem(static_cast<int>(c)) + "|";
        rows.push_back(row);
    }
    return rows;
}

// The NULL column checks that a column without values is still listed and later written as an
// empty cell; ORDER BY puts RMB before USD.
constexpr const char* kCurrencies =
    "SELECT code, name, NULL AS missing FROM currencies ORDER BY code";

TEST_F(BatchFillDialogTest, QueryRowsAreListedSortedAndPruned) {
    Run(Query(kCurrencies));
    EXPECT_EQ(Listed(dialog_->lvwResult()),
              (Strings{"code|name|missing|", "RMB|人民币||", "USD|美元||"}));
    // Every Run replays the whole script, query included, so each sort starts from the query's own
    // order.
    Run(Query(kCurrencies, R"(, {"columnclick": "lvwResult", "column": 1},
            {"columnclick": "lvwResult", "column": 1})"));
    EXPECT_EQ(dialog_->lvwResult().Item(0).text, "USD");  // the same column again: descending
    Run(Query(kCurrencies, R"(, {"columnclick": "lvwResult", "column": 1},
            {"columnclick": "lvwResult", "column": 1}, {"columnclick": "lvwResult", "column": 2})"));
    EXPECT_EQ(dialog_->lvwResult().Item(0).text, "RMB");  // another column: ascending
    // Row 0, RMB, is selected and removed from the list.
    Run(Query(kCurrencies, R"(, {"select": "lvwResult", "rows": [0]}, {"click": "CmdDelItem"})"));
    EXPECT_EQ(Listed(dialog_->lvwResult()), (Strings{"code|name|missing|", "USD|美元||"}));
}

TEST_F(BatchFillDialogTest, RefusedQueriesLeaveAnEmptyListAndSaySo) {
    struct Case {
        const char* sql;
        const char* message;
    };
    for (const Case& c : {
             Case{"SELECT x FROM no_such_table", "数据库对象不存在！"},
             Case{"SELEKT 1", "SQL语法错误！"},
             Case{"REPLACE INTO currencies VALUES ('EUR', 'Euro')", "只能执行读取数据的查询！"},
             Case{"select 1 as LastUpdated", "不得进行修改记录的操作！"},
         }) {
        // Cleared for each case so the check sees only the message of this query.
        Messages().messages.clear();
        Run(Query(c.sql));
        EXPECT_EQ(Messages().messages, Strings{c.message}) << c.sql;
        EXPECT_EQ(dialog_->lvwResult().Count(), 0);
        EXPECT_TRUE(dialog_->lvwResult().column_headers.empty());
    }
    // The ledger still holds its two currencies.
    Messages().messages.clear();
    Run(Query("SELECT count(*) AS n FROM currencies"));
    // The count is still 2 after the refused REPLACE, so that query added no row.
    EXPECT_EQ(dialog_->lvwResult().Item(0).text, "2");
}

TEST_F(BatchFillDialogTest, OkWritesTheRowsDownOrAcrossAndKeepsTheQuery) {
    Variant down = Run(Query(kCurrencies, R"(, {"click": "CmdOK"})"));
    ASSERT_EQ(down.type(), Variant::Type::Blob);
    auto sheet = SheetOf(down);
    EXPECT_EQ(F(*sheet, 3, 2), "code");
    EXPECT_EQ(F(*sheet, 3, 4), "missing");
    EXPECT_EQ(F(*sheet, 5, 3), "美元");
    EXPECT_TRUE(sheet->Cells(5, 4)->CellValue().IsEmpty());
    EXPECT_EQ(GetRptProp("SqlText", back_, 1), Variant(kCurrencies));

    // With ChkHorizon ticked the fill is transposed: each expected position's offsets from 3,2 are
    // swapped, so the USD name goes from 5,3 to 4,4.
    Variant across = Run(Query(kCurrencies, R"(, {"click": "ChkHorizon"}, {"click": "CmdOK"})"));
    sheet = SheetOf(across);
    EXPECT_EQ(F(*sheet, 3, 2), "code");
    EXPECT_EQ(F(*sheet, 4, 2), "name");
    EXPECT_EQ(F(*sheet, 3, 3), "RMB");
    EXPECT_EQ(F(*sheet, 4, 4), "美元");
}

// A query of `rows` rows of 100 columns.
std::string Wide(int rows) {
    // Numbers 1 to `rows` by a recursive CTE, each row carrying 100 columns, so Wide(100) gives
    // 10000 values and Wide(101) gives 10100.
    std::string sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                      std::to_string(rows) + ") SELECT i AS c1";
    for (int c = 2; c <= 100; ++c) sql += ", " + std::to_string(c) + " AS c" + std::to_string(c);
    return sql + " FROM n";
}

TEST_F(BatchFillDialogTest, LargeQueryFillsAskFirst) {
    report_.SheetList().Item(1)->SetMaxRowCol(20, 10);
    EXPECT_EQ(Run(Query(Wide(100), R"(, {"click": "CmdOK"})")).type(), Variant::Type::Blob);
    EXPECT_TRUE(host_->Questions().empty());
    // 101 rows, 10100 values, ask first, where 100 rows, 10000 values, did not; the answer no
    // returns Null.
    Variant declined = Run(Query(Wide(101), R"(, {"click": "CmdOK"}, {"answer": "no"})"));
    EXPECT_TRUE(declined.IsNull());
    ASSERT_EQ(host_->Questions().size(), 1u);
    EXPECT_NE(host_->Questions()[0].find("10100"), std::string::npos);
    EXPECT_EQ(Run(Query(Wide(101), R"(, {"click": "CmdOK"}, {"answer": "yes"})")).type(),
              Variant::Type::Blob);
}

}  // namespace
}  // namespace qrv::batchfill
