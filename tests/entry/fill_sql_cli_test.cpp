// The SQL page of the fill command as a user runs it: a query's field names
// and rows written from the start cell B2, down or across, over the report
// that openpyxl wrote (A1:C5); openpyxl reads the result back. Queries that
// could change the ledger are refused, and the ledger stays as it was.
#include <fstream>
#include <iterator>

#include "entry/cli_fixture.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using testing::Cells;
using Strings = std::vector<std::string>;

constexpr const char* kCurrencies = "SELECT code, name FROM currencies ORDER BY code";

std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FillSqlCommand : public testing::CommandTest {
  protected:
    // Fills the report from B2 with the query and `options`, writing out.xlsx.
    testing::CliOutcome FillQuery(const std::string& sql, const std::string& options = "") {
        fs::remove(Path("out.xlsx"));
        return Run("fill " + Path("report.xlsx") + " --at B2 -o " + Path("out.xlsx") + " --sql \"" +
                   sql + "\" " + options);
    }
};

TEST_F(FillSqlCommand, WritesTheFieldNamesThenTheRows) {
    struct Case {
        const char* what;
        const char* sql;
        const char* options;
        Strings cells;  // B2:D4 afterwards
    } cases[] = {
        {"down",
         kCurrencies,
         "",
         {"B2=code", "C2=name", "B3=RMB", "C3=人民币", "B4=USD", "C4=美元"}},
        {"across; the report's B4 stays",
         kCurrencies,
         "--across",
         {"B2=code", "C2=RMB", "D2=USD", "B3=name", "C3=人民币", "D3=美元", "B4=小计"}},
        // C3 and C4 held the report's formula and nothing: a Null empties them
        {"a Null",
         "SELECT code, NULL AS missing FROM currencies ORDER BY code",
         "",
         {"B2=code", "C2=missing", "B3=RMB", "B4=USD"}},
        {"the first row deleted as a user counts it",
         kCurrencies,
         "--delete-rows 1",
         {"B2=code", "C2=name", "B3=USD", "C3=美元", "B4=小计"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::CliOutcome fill = FillQuery(c.sql, c.options);
        ASSERT_EQ(fill.exit_code, 0) << fill.output;
        EXPECT_EQ(Cells(Dump("out.xlsx"), "[B-D][2-4]"), c.cells);
    }
}

TEST_F(FillSqlCommand, ALargeFillIsConfirmed) {
    // 5,001 rows of two fields: more cells than the dialog fills without asking.
    testing::CliOutcome fill = FillQuery(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 5001) "
        "SELECT i AS a, i * 2 AS b FROM n");
    ASSERT_EQ(fill.exit_code, 0) << fill.output;
    EXPECT_EQ(Cells(Dump("out.xlsx"), "[BC]500[23]"),
              (Strings{"B5002=5000", "C5002=10000", "B5003=5001", "C5003=10002"}));
}

TEST_F(FillSqlCommand, QueriesThatWouldChangeTheLedgerAreRefused) {
    const std::string ledger = Bytes(Path("ledger.db"));
    ASSERT_FALSE(ledger.empty());
    struct Case {
        const char* sql;
        const char* message;
    } cases[] = {
        {"select LastUpdated from x", "不得进行修改记录的操作！"},  // the keyword guard
        // passes the guard; the database refuses to write
        {"REPLACE INTO currencies VALUES ('EUR','Euro')", "只能执行读取数据的查询！"},
    };
    for (const Case& c : cases) {
        testing::CliOutcome fill = FillQuery(c.sql);
        EXPECT_EQ(fill.exit_code, 1) << c.sql << "\n" << fill.output;
        EXPECT_NE(fill.output.find(c.message), std::string::npos) << fill.output;
        EXPECT_FALSE(fs::exists(Path("out.xlsx"))) << c.sql;
        EXPECT_EQ(Bytes(Path("ledger.db")), ledger) << c.sql;
    }
}

}  // namespace
}  // namespace qrv
