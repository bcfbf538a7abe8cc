// The analyze command as a user runs it, on a report that openpyxl wrote;
// openpyxl reads the result back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "support/run_cli.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;

// Interpreter for the openpyxl helper scripts; the path is fixed, so these tests need python3
// there.
constexpr const char* kPython = "/usr/bin/python3";

// Keeps only the text of a shell run and ignores its exit code; used for reading dumps.
std::string Shell(const std::string& command) { return testing::RunShell(command).output; }

// One temporary folder per suite, named by process id so that parallel runs do not collide, holds
// the report and the demo ledger that every test shares.
class AnalyzeCommand : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("qrv_analyze_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        // A set-up step that fails fails every test, instead of letting a
        // refusal pass for the wrong reason.
        auto report = testing::RunShell(std::string(kPython) + " " + QRV_SOURCE_DIR +
                                        "/tests/entry/peer/make_report.py " + Path("report.xlsx"));
        ASSERT_EQ(report.exit_code, 0) << report.output;
        // The ledger is made by the program's own ledger demo command, so a build that cannot
        // create it stops here.
        auto ledger = RunCli("ledger demo " + Path("ledger.db"));
        ASSERT_EQ(ledger.exit_code, 0) << ledger.output;
    }
    // Removes the folder and all that the tests wrote into it, after the last test.
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static std::string Path(const std::string& name) { return (dir_ / name).string(); }

    // Runs analyze on the report with `options`, writing out.xlsx.
    testing::CliOutcome Analyze(const std::string& options, int sheet = 1) {
        // Deleting out.xlsx first means a later existence check or dump sees only this run, not a
        // file left by an earlier test.
        fs::remove(Path("out.xlsx"));
        // Every run uses the shared ledger, the given sheet (1 by default) and out.xlsx; the
        // test's own options go last, after these.
        return RunCli("--ledger " + Path("ledger.db") + " analyze " + Path("report.xlsx") +
                      " --sheet " + std::to_string(sheet) + " -o " + Path("out.xlsx") + " " +
                      options);
    }

    // What openpyxl reads from the result, one fact a line.
    std::string Dump() {
        // Each call runs the script again on the current out.xlsx.
        return Shell(std::string(kPython) + " " + QRV_SOURCE_DIR +
                     "/tests/sheet/peer/openpyxl_dump.py " + Path("out.xlsx"));
    }

    static fs::path dir_;
};

// Out-of-class definition that the non-inline static member needs.
fs::path AnalyzeCommand::dir_;

// Each line only has to occur somewhere in the dump, so order and extra lines do not matter; a
// miss prints the whole dump.
void ExpectLines(const std::string& dump, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin:\n" << dump;
}

// With total C5 over column C, column D gets each row's share as value*100/total, so D5 is
// C5*100/C5, that is 100.
TEST_F(AnalyzeCommand, StructureAnalysisAddsShares) {
    auto outcome = Analyze("--method structure --total C5 --columns C");
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    ExpectLines(Dump(), {
                            "cell\t报表!C2\tf\t'=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")'",
                            "cell\t报表!D1\ts\t'结构分析（%）'",
                            "cell\t报表!D2\tf\t'=C2*100/C5'",
                            "cell\t报表!D5\tf\t'=C5*100/C5'",
                            "numfmt\t报表!D3\t###0.00",
                            "align\t报表!D1\tcenter\ttop",
                            "quote\t报表!A2",
                        });
    // No fact at all for D4 means the empty row gets no formula.
    EXPECT_EQ(Dump().find("报表!D4"), std::string::npos);  // the sub-heading row stays empty
}

// The year-start value goes into a new column C, type "C" for periods 1 to 1 of 2001. The current
// value moves to D. Then come E=D*100/C, F=D-C and G=F*100/C, and the total row becomes SUMs of
// rows 2 to 3.
TEST_F(AnalyzeCommand, ComparisonWithTheYearStart) {
    auto outcome =
        Analyze("--method comparison --year 2001 --period 3 --compare year-start --columns 3");
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    ExpectLines(Dump(), {
                            "cell\t报表!C1\ts\t'年初数'",
                            "cell\t报表!C2\tf\t'=ACCT(\"1001\",\"C\",\"\",2001,1,1,\"\")'",
                            "cell\t报表!D2\tf\t'=ACCT(\"1001\",\"Y\",\"\",2001,3,3,\"\")'",
                            "cell\t报表!E2\tf\t'=D2*100/C2'",
                            "cell\t报表!F2\tf\t'=D2-C2'",
                            "cell\t报表!G2\tf\t'=F2*100/C2'",
                            "cell\t报表!C5\tf\t'=SUM(C2:C3)'",
                            "cell\t报表!D5\tf\t'=SUM(D2:D3)'",
                        });
}

// No option but --actions: the file alone drives the dialog, as a fixed-base trend from 2001
// period 3 to period 5. Each new column is a later period minus the period-3 base, so D is period
// 4 and E is period 5.
TEST_F(AnalyzeCommand, FixedBaseTrendFromAnActionFile) {
    std::ofstream(Path("actions.json"))
        << R"js([{"click": "OptAnaWay(2)"}, {"click": "OptT(1)"}, {"type": "txtT(0)", "text": "2001"},
                 {"type": "txtT(1)", "text": "3"}, {"type": "txtT(2)", "text": "2001"},
                 {"type": "txtT(3)", "text": "5"}, {"type": "txtCol(1)", "text": "C"}, {"click": "CmdOK"}])js";
    auto outcome = Analyze("--actions " + Path("actions.json"));
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    ExpectLines(Dump(), {
                            "cell\t报表!D1\ts\t'2001年4期(定基差值)'",
                            "cell\t报表!D2\tf\t'=ACCT(\"1001\",\"Y\",\"\",2001,4,4,\"\")-ACCT("
                            "\"1001\",\"Y\",\"\",2001,3,3,\"\")'",
                            "cell\t报表!E1\ts\t'2001年5期(定基差值)'",
                            "cell\t报表!D5\tf\t'=SUM(D2:D3)'",
                        });
}

TEST_F(AnalyzeCommand, ExitCodesTellWhatCameBack) {
    // Exit 1 with no file written when the dialog never gets its OK.
    EXPECT_EQ(Analyze("").exit_code, 1);  // no actions: the dialog is cancelled
    EXPECT_FALSE(fs::exists(Path("out.xlsx")));
    // A check that fails inside the dialog still exits 0 and writes the workbook unchanged; its
    // message appears in the output.
    auto empty = Analyze("--method structure --columns C");  // no total cell: a check fails
    EXPECT_EQ(empty.exit_code, 0);                           // the unchanged workbook comes back
    EXPECT_NE(empty.output.find("请指定分析总体！"), std::string::npos) << empty.output;
    // Exit 2 for usage errors: an unknown choice, and an action file whose entry uses an unknown
    // verb.
    EXPECT_EQ(Analyze("--method sideways").exit_code, 2);
    std::ofstream(Path("bad.json")) << "[{\"wave\": \"CmdOK\"}]";
    EXPECT_EQ(Analyze("--actions " + Path("bad.json")).exit_code, 2);
    // The ledger database is given where a workbook is expected; the run exits 1 and the output
    // names the program.
    auto broken = RunCli("analyze " + Path("ledger.db") + " --sheet 1");  // not a workbook
    EXPECT_EQ(broken.exit_code, 1);
    EXPECT_NE(broken.output.find("qrvvesmar"), std::string::npos);
}

// On sheet 2, highest-budget puts a type "BG" column at C and moves the actual values to D. The
// last check confirms that only the chosen sheet is changed.
TEST_F(AnalyzeCommand, BudgetComparisonOnTheSecondSheet) {
    auto outcome = Analyze("--compare highest-budget --year 2001 --period 2 --columns C", 2);
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    ExpectLines(Dump(), {
                            "cell\t第二表!C1\ts\t'最高预算数'",
                            "cell\t第二表!C2\tf\t'=ACCT(\"1122\",\"BG\",\"\",2001,2,2,\"\")'",
                            "cell\t第二表!D3\tf\t'=ACCT(\"2202\",\"Y\",\"\",2001,2,2,\"\")'",
                        });
    // The first sheet is left as it was.
    ExpectLines(Dump(), {"cell\t报表!C2\tf\t'=ACCT(\"1001\",\"Y\",\"\",0,0,0,\"\")'"});
}

// By quarter, the period numbers become month ranges: quarter 4 of 2000 is months 10 to 12, and
// quarter 2 of 2001 is months 4 to 6. The chain trend with --fixed A-B keeps the code text in
// column A.
TEST_F(AnalyzeCommand, BaseComparisonByQuarterAndChainTrendWithFixedColumns) {
    auto base = Analyze(
        "--period-class quarter --year 2001 --period 2 --compare base --base-year 2000 "
        "--base-period 4 --columns C");
    ASSERT_EQ(base.exit_code, 0) << base.output;
    ExpectLines(Dump(), {"cell\t报表!C2\tf\t'=ACCT(\"1001\",\"Y\",\"\",2000,10,12,\"\")'",
                         "cell\t报表!D2\tf\t'=ACCT(\"1001\",\"Y\",\"\",2001,4,6,\"\")'"});
    auto trend = Analyze(
        "--method trend --trend chain --year 2001 --period 1 --to-year 2001 --to-period 3 "
        "--fixed A-B --columns C");
    ASSERT_EQ(trend.exit_code, 0) << trend.output;
    ExpectLines(Dump(), {"cell\t报表!A2\ts\t'1001'", "cell\t报表!D1\ts\t'2001年2期(环比差值)'"});
}

TEST_F(AnalyzeCommand, BadInputIsRefusedAndNothingIsWritten) {
    struct Case {
        std::string args;
        int exit_code;
        const char* says;
    };
    // Each case must fail before anything is written: a folder given as the report, a sheet that
    // is not there, a SQLite file that is not there, and a PostgreSQL port that refuses, where
    // connect_timeout=2 bounds the wait.
    const Case cases[] = {
        {"analyze " + dir_.string() + " --columns C", 1, "not a regular file"},
        {"show " + dir_.string(), 1, "not a regular file"},
        {"analyze " + Path("report.xlsx") + " --sheet 9 --columns C", 2, "There is no sheet 9"},
        {"show " + Path("report.xlsx") + " --sheet 3", 2, "There is no sheet 3"},
        {"--ledger " + Path("missing.db") + " analyze " + Path("report.xlsx") + " --columns C", 1,
         "Cannot open the SQLite ledger"},
        {"--props 'DBType=pg;ConnInfo=host=127.0.0.1 port=1 dbname=x connect_timeout=2' analyze " +
             Path("report.xlsx") + " --columns C",
         1, "Cannot connect to the PostgreSQL ledger"},
    };
    for (const Case& c : cases) {
        // Removed before each case so that only that case could have created it.
        fs::remove(Path("report-analysis.xlsx"));
        auto outcome = RunCli(c.args);
        EXPECT_EQ(outcome.exit_code, c.exit_code) << c.args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find(c.says), std::string::npos) << c.args << "\n"
                                                                  << outcome.output;
        EXPECT_FALSE(fs::exists(Path("report-analysis.xlsx"))) << c.args;
    }
    // Opening a SQLite ledger that is not there must not create the file as a side effect.
    EXPECT_FALSE(fs::exists(Path("missing.db")));  // the check creates no ledger
}

}  // namespace
}  // namespace qrv
