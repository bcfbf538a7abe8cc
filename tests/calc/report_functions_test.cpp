// The data types on a ledger small enough to check by hand, on SQLite and on
// PostgreSQL. The login's year is 2001, its period 2.
#include "calc/report_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "calc/calc_backends.h"
#include "calc/calc_fixture.h"
#include "platform/object_factory.h"
#include "suite/ledger_servers.h"
#include "suite/ledger_setup.h"
#include "suite/stand_ins.h"

namespace qrv::calc {
namespace {

// 1001 cash: 2001 opening RMB 1000 and USD 100 (base 800); 2000 opening 900.
// 1122 receivables with 1122.01 (item 客户 01: opening 500, quantity 5) and
// 1122.02 (opening 300). 2202 payables, a credit balance of 700.
// 2000/12: Dr 1001 100 / Cr 2202 100.
// 2001/1:  Dr 1001 200 (cash flow 01.01) / Cr 1122.01 item 01 200, quantity 2.
// 2001/2:  Dr 1122.02 150 (management account 5001.01) / Cr 2202 150;
//          Dr 1001 USD 10 = 80 (cash flow 01.01) / Cr 1122.01 item 01 USD 10 = 80.
// Budgets 2001 of 1122.01: period 1 100/50, period 2 200/100; of 1122.02:
// period 2 30/10. 1231 holds 0.20 in the main set and 0.10 in the branch.
// The branch: 1001 with a 2001 opening of 50.
constexpr const char* kMain = R"sql(
INSERT INTO sys_info VALUES ('CurrentYear', 2001), ('CurrentPeriod', 2), ('PeriodCount', 12);
INSERT INTO accounts VALUES (1, '1001', 'cash', 1, 1, NULL), (2, '1122', 'receivables', 1, 0, NULL),
  (3, '1122.01', 'a', 2, 1, 2), (4, '1122.02', 'b', 2, 1, 2), (5, '2202', 'payables', 1, 1, NULL),
  (6, '1231', 'allowance', 1, 1, NULL);
INSERT INTO account_directions VALUES (1, 1), (3, 1), (4, 1), (5, -1), (6, 1);
INSERT INTO mg_accounts VALUES (1, '5001', 'expenses', 1, 0, NULL), (2, '5001.01', 'office', 2, 1, 1);
INSERT INTO item_classes VALUES (1, '客户', '客戶', 'Customer');
INSERT INTO items VALUES (1, 1, '01', 'east', 1, 1, NULL);
INSERT INTO cash_items VALUES (1, '01', 'operating', 2, 0, NULL), (2, '01.01', 'sales', 3, 1, 1);
INSERT INTO opening_balances VALUES (1, NULL, 'RMB', 2001, 1000, 1000, 0),
  (1, NULL, 'USD', 2001, 100, 800, 0), (3, 1, 'RMB', 2001, 500, 500, 5),
  (4, NULL, 'RMB', 2001, 300, 300, 0), (5, NULL, 'RMB', 2001, -700, -700, 0),
  (1, NULL, 'RMB', 2000, 900, 900, 0), (6, NULL, 'RMB', 2001, 0.2, 0.2, 0);
INSERT INTO vouchers VALUES (1, '2001-01-05', 2001, 1), (2, '2001-02-03', 2001, 2),
  (3, '2001-02-09', 2001, 2), (4, '2000-12-30', 2000, 12);
INSERT INTO voucher_lines VALUES
  (1, 1, 1, NULL, NULL, 2, 'RMB', 200, 200, 1, 0), (1, 2, 3, NULL, 1, NULL, 'RMB', 200, 200, -1, 2),
  (2, 1, 4, 2, NULL, NULL, 'RMB', 150, 150, 1, 0), (2, 2, 5, NULL, NULL, NULL, 'RMB', 150, 150, -1, 0),
  (3, 1, 1, NULL, NULL, 2, 'USD', 10, 80, 1, 0), (3, 2, 3, NULL, 1, NULL, 'USD', 10, 80, -1, 0),
  (4, 1, 1, NULL, NULL, NULL, 'RMB', 100, 100, 1, 0), (4, 2, 5, NULL, NULL, NULL, 'RMB', 100, 100, -1, 0);
INSERT INTO budgets VALUES (3, 2001, 1, 100, 50), (3, 2001, 2, 200, 100), (4, 2001, 2, 30, 10);
INSERT INTO users VALUES (1, 'admin');
INSERT INTO organisation_account_sets VALUES ('01', 'main'), ('01', 'branch');
)sql";

// The branch set, whose 1001 opening of 50 and 1231 of 0.1 add to the main set's figures under
// ACCTGROUP and stand alone when ACCT names the branch.
constexpr const char* kBranch = R"sql(
INSERT INTO sys_info VALUES ('CurrentYear', 2001), ('CurrentPeriod', 2), ('PeriodCount', 12);
INSERT INTO accounts VALUES (1, '1001', 'cash', 1, 1, NULL), (2, '1231', 'allowance', 1, 1, NULL);
INSERT INTO account_directions VALUES (1, 1), (2, 1);
INSERT INTO opening_balances VALUES (1, NULL, 'RMB', 2001, 50, 50, 0),
  (2, NULL, 'RMB', 2001, 0.1, 0.1, 0);
)sql";

// A formula and the text Shown must give for it after calculating.
struct Case {
    const char* formula;
    const char* shown;
};

// Worked from the ledger above: 1001's 1800 is RMB 1000 plus USD's base 800, and its 2080 adds
// January's 200 and February's base 80. USD alone gives 110 in its own amounts and 880 in base.
// The previous year's 1000 is 2000's opening 900 plus December's 100. 1122's 670 is 500 + 300 less
// 200 and 80 plus February's 150, and the item's 220 is 500 less 200 and 80. 2202's 850 is 700
// plus 150, and the group's 1850 is main's 1800 and branch's 50.
constexpr Case kCases[] = {
    {"=ACCT(\"1001\",\"C\",\"\",0,1,1,\"\")", "1800"},  // all currencies in base currency
    {"=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")", "2080"},
    {"=ACCT(\"1001\",\"Y\",\"RMB\",2001,2,2,\"\")", "1200"},
    {"=ACCT(\"1001\",\"Y\",\"usd\",0,0,0,\"\")", "110"},
    {"=ACCT(\"1001\",\"TY\",\"USD\",0,0,0,\"\")", "880"},
    {"=ACCT(\"1001\",\"JF\",\"\",0,1,2,\"\")", "280"},
    {"=ACCT(\"1001\",\"JF\",\"USD\",0,1,2,\"\")", "10"},
    {"=ACCT(\"1001\",\"TJF\",\"USD\",0,1,2,\"\")", "80"},
    {"=ACCT(\"1001\",\"DF\",\"\",0,1,2,\"\")", "0"},
    {"=ACCT(\"1001\",\"JL\",\"\",0,2,2,\"\")", "280"},
    {"=ACCT(\"1001\",\"SL\",\"\",0,2,2,\"\")", "280"},
    {"=ACCT(\"1001\",\"Y\",\"\",-1,12,12,\"\")", "1000"},  // the previous year
    {"=ACCT(\"1001\",\"JF\",\"\",0,-2,-2,\"\")", "100"},   // period 2 - 2 is 2000/12
    {"=ACCT(1001,\"C\",\"\",0,-1,-1,\"\")", "1800"},       // a number as the code
    {"=ACCT(\"1122\",\"C\",\"\",0,1,1,\"\")", "800"},      // a parent sums its children
    {"=ACCT(\"1122\",\"Y\",\"\",0,0,0,\"\")", "670"},
    {"=ACCT(\"1122\",\"DL\",\"\",0,2,2,\"\")", "280"},
    {"=ACCT(\"1122\",\"BG\",\"\",0,1,2,\"\")", "330"},
    {"=ACCT(\"1122\",\"BD\",\"\",0,1,2,\"\")", "160"},
    {"=ACCT(\"1122|客户|01\",\"Y\",\"\",0,0,0,\"\")", "220"},
    {"=ACCT(\"1122|Customer|01\",\"DF\",\"RMB\",0,1,2,\"\")", "200"},
    {"=ACCT(\"1122|客户|01\",\"QC\",\"\",0,1,1,\"\")", "5"},
    {"=ACCT(\"1122|客户|01\",\"QY\",\"\",0,0,0,\"\")", "3"},
    {"=ACCT(\"1122|客户|01\",\"QDF\",\"\",0,1,2,\"\")", "2"},
    {"=ACCT(\"2202\",\"C\",\"\",0,1,1,\"\")", "700"},  // a credit balance shows positive
    {"=ACCT(\"2202\",\"JC\",\"\",0,1,1,\"\")", "0"},
    {"=ACCT(\"2202\",\"DC\",\"\",0,1,1,\"\")", "700"},
    {"=ACCT(\"2202\",\"AY\",\"\",0,0,0,\"\")", "850"},
    {"=ACCT(\"2202\",\"DY\",\"\",0,0,0,\"\")", "850"},
    {"=ACCT(\"2202\",\"SY\",\"\",0,2,2,\"\")", "150"},
    {"=ACCT(\"1001\",\"JY\",\"\",0,0,0,\"\")", "2080"},
    {"=ACCTCASH(\"01\",\"Z\",\"\",0,1,2,\"\")", "280"},
    {"=ACCTCASH(\"01.01\",\"Z\",\"RMB\",0,1,2,\"\")", "200"},
    {"=ACCTCASH(\"01\",\"Y\",\"USD\",0,2,2,\"\")", "10"},
    {"=ACCTCASH(\"01\",\"S\",\"USD\",0,1,2,\"\")", "280"},
    {"=MGACCT(\"5001\",\"JF\",\"\",0,1,2,\"\")", "150"},
    {"=MGACCT(\"5001.01\",\"Y\",\"\",0,0,0,\"\")", "150"},
    {"=ACCTGROUP(\"1001\",\"C\",\"\",0,1,1,\"01\")", "1850"},  // both account sets
    {"=ACCT(\"1001\",\"C\",\"\",0,1,1,\"branch\")", "50"},
    {"=ACCTGROUP(\"1231\",\"C\",\"\",0,1,1,\"01\")", "0.3"},  // 0.2 + 0.1, to the cent
    {"=ACCT(\"9999\",\"C\",\"\",0,1,1,\"\")", "#REF!"},
    {"=ACCT(\"1001\",\"C\",\"\",0,1,1,\"nowhere\")", "#REF!"},
    {"=ACCT(\"1001\",\"XX\",\"\",0,1,1,\"\")", "#VALUE!"},
    {"=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")-ACCT(\"1001\",\"C\",\"\",0,1,1,\"\")", "280"},
};

// Each test builds the main and branch ledgers afresh on the backend it is given, as SQLite files
// in a directory of its own or as uniquely named schemas.
class ReportFunctionsTest : public ::testing::TestWithParam<testing::Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == testing::Backend::kPostgres) {
            testing::PostgresServer(conninfo_);
            // PostgresServer records a skip or failure only within itself; returning here leaves
            // conninfo_, schemas_ and dir_ empty, so TearDown does nothing.
            if (conninfo_.empty()) return;
        } else {
            dir_ = std::filesystem::temp_directory_path() /
                   ("qrv_calc_" + suite::testing::UniqueName());
            std::filesystem::create_directories(dir_);
        }
        suite::RegisterServiceStandIns(GlobalObjectFactory());
        suite::RegisterLedgerServers(GlobalObjectFactory());
        suite::LedgerLocation main = Ledger("main", kMain), branch = Ledger("branch", kBranch);
        std::unique_ptr<suite::LedgerDb> db = suite::OpenLedgerDb(main, suite::OpenMode::kWrite);
        // The main ledger, the one props_ logs in to, lists both sets with their location
        // properties and grants user 1, admin, each of them.
        db->Query("INSERT INTO account_sets VALUES (1, 'main', $1), (2, 'branch', $2)",
                  {suite::LocationProps(main), suite::LocationProps(branch)});
        db->ExecuteScript("INSERT INTO account_set_users VALUES (1, 1), (2, 1)");
        props_ = suite::LocationProps(main) + "UserName=admin";
    }
    void TearDown() override {
        // Only the schemas that Ledger recorded are dropped; on SQLite, removing the directory
        // removes both files.
        if (!conninfo_.empty()) testing::DropSchemas(conninfo_, schemas_);
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    // A SQLite file `name` in the test's directory, or a schema of that name.
    suite::LedgerLocation Ledger(const std::string& name, const char* script) {
        suite::LedgerLocation location;
        if (conninfo_.empty()) {
            location = suite::TargetLocation((dir_ / name).string(), "public");
        } else {
            // The schema name is recorded before InitLedger runs, so TearDown drops it even if
            // setting it up fails.
            schemas_.push_back(suite::testing::UniqueName() + "_" + name);
            location = suite::TargetLocation(conninfo_, schemas_.back());
        }
        // InitLedger runs before the script, whose INSERTs need the ledger's tables.
        suite::InitLedger(location);
        suite::OpenLedgerDb(location, suite::OpenMode::kWrite)->ExecuteScript(script);
        return location;
    }

    std::string conninfo_;              // PostgreSQL: the test server
    std::vector<std::string> schemas_;  // PostgreSQL: the account sets made
    std::filesystem::path dir_;         // SQLite: the directory of the files
    // The login of every ReportFunctions here: the main ledger's location properties followed by
    // UserName=admin.
    std::string props_;
};

// Sums across hierarchies: 1122's budgets 330 and 160 are 100 + 200 + 30 and 50 + 100 + 10, the
// item's quantity 3 is 5 less 2, cash-flow 01 gives 200 + 80 = 280 from 01.01, and 5001 takes
// 5001.01's 150.
TEST_P(ReportFunctionsTest, DataTypesOnAHandCheckedLedger) {
    sheet::Workbook book;
    book.AddSheet("Report");
    for (std::size_t i = 0; i < std::size(kCases); ++i)
        testing::Put(book, 0, "A" + std::to_string(i + 1), kCases[i].formula);
    ReportFunctions functions(props_);
    CalcResult r = CalculateWorkbook(book, 0, &functions);
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        EXPECT_EQ(testing::Shown(book, 0, "A" + std::to_string(i + 1)), kCases[i].shown)
            << kCases[i].formula;
        // Exact to the cent: the double nearest a whole number of cents.
        const sheet::Cell& cell = *book.sheets[0]->FindCell(static_cast<std::int64_t>(i + 1), 1);
        if (cell.kind != sheet::Cell::Kind::Number) continue;
        // 0.2 + 0.1 in doubles is 0.30000000000000004, which Shown's %.10g would print as 0.3;
        // this check demands the double nearest 0.30 itself.
        EXPECT_EQ(cell.number, std::round(cell.number * 100) / 100) << kCases[i].formula;
    }
    // Each set and hierarchy loads its years once: the login's set for accounts
    // (2001, then 2000), cash-flow items and management accounts, and the
    // organisation's two sets by name.
    EXPECT_EQ(functions.loads(), 6);
    // Every case, error or not, counts as one formula calculated.
    EXPECT_EQ(r.formulas, static_cast<long>(std::size(kCases)));
}

TEST_P(ReportFunctionsTest, YearsOutsideTheLoadedOnesLoadAgain) {
    sheet::Workbook book;
    book.AddSheet("Report");
    testing::Put(book, 0, "A1", "=ACCT(\"1001\",\"C\",\"\",0,1,1,\"\")");       // 2001
    // 1999 has no openings or vouchers, so its balance is 0 rather than an error.
    testing::Put(book, 0, "A2", "=ACCT(\"1001\",\"Y\",\"\",1999,12,12,\"\")");  // none
    // December 2000's debit of 1001 is the 100 of voucher 4.
    testing::Put(book, 0, "A3", "=ACCT(\"1001\",\"JF\",\"\",2000,12,12,\"\")");
    ReportFunctions functions(props_);
    CalculateWorkbook(book, 0, &functions);
    EXPECT_EQ(testing::Shown(book, 0, "A1"), "1800");
    EXPECT_EQ(testing::Shown(book, 0, "A2"), "0");
    EXPECT_EQ(testing::Shown(book, 0, "A3"), "100");
    EXPECT_EQ(functions.loads(), 2);  // 2001, then 1999 and 2000
}

TEST_P(ReportFunctionsTest, AYearTakenFromAnotherFigure) {
    sheet::Workbook book;
    book.AddSheet("Report");
    // 1800 / 1800 - 2 is -1, which A2 takes as its year, counted back from 2001, so 2000.
    testing::Put(book, 0, "A1", "=ACCT(\"1001\",\"C\",\"\",0,1,1,\"\")/1800-2");  // -1
    // A2 can be calculated only after A1, whose figure needs the 2001 load; its 1000 is 2000's
    // opening 900 plus December's 100.
    testing::Put(book, 0, "A2", "=ACCT(\"1001\",\"Y\",\"\",A1,12,12,\"\")");      // 2000
    ReportFunctions functions(props_);
    CalcResult r = CalculateWorkbook(book, 0, &functions);
    EXPECT_EQ(testing::Shown(book, 0, "A2"), "1000");
    EXPECT_EQ(testing::Shown(book, 0, "A1"), "-1");
    EXPECT_EQ(r.formulas, 2);
    EXPECT_EQ(functions.loads(), 2);  // 2001, then 2000
}

// Each test runs on SQLite and on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Backends, ReportFunctionsTest, testing::kBackends, testing::BackendName);

}  // namespace
}  // namespace qrv::calc
