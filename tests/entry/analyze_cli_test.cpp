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

constexpr const char* kPython = "/usr/bin/python3";

std::string Shell(const std::string& command) { return testing::RunShell(command).output; }

class AnalyzeCommand : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("qrv_analyze_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        Shell(std::string(kPython) + " " + QRV_SOURCE_DIR + "/tests/entry/peer/make_report.py " +
              Path("report.xlsx"));
        RunCli("ledger demo " + Path("ledger.db"));
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static std::string Path(const std::string& name) { return (dir_ / name).string(); }

    // Runs analyze on the report with `options`, writing out.xlsx.
    testing::CliOutcome Analyze(const std::string& options) {
        fs::remove(Path("out.xlsx"));
        return RunCli("--ledger " + Path("ledger.db") + " analyze " + Path("report.xlsx") +
                      " --sheet 1 -o " + Path("out.xlsx") + " " + options);
    }

    // What openpyxl reads from the result, one fact a line.
    std::string Dump() {
        return Shell(std::string(kPython) + " " + QRV_SOURCE_DIR +
                     "/tests/sheet/peer/openpyxl_dump.py " + Path("out.xlsx"));
    }

    static fs::path dir_;
};

fs::path AnalyzeCommand::dir_;

void ExpectLines(const std::string& dump, std::initializer_list<const char*> lines) {
    for (const char* line : lines)
        EXPECT_NE(dump.find(line), std::string::npos) << line << "\nin:\n" << dump;
}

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
    EXPECT_EQ(Dump().find("报表!D4"), std::string::npos);  // the sub-heading row stays empty
}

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
    EXPECT_EQ(Analyze("").exit_code, 1);  // no actions: the dialog is cancelled
    EXPECT_FALSE(fs::exists(Path("out.xlsx")));
    auto empty = Analyze("--method structure --columns C");  // no total cell: a check fails
    EXPECT_EQ(empty.exit_code, 0);                           // the unchanged workbook comes back
    EXPECT_NE(empty.output.find("请指定分析总体！"), std::string::npos) << empty.output;
    EXPECT_EQ(Analyze("--method sideways").exit_code, 2);
    std::ofstream(Path("bad.json")) << "[{\"wave\": \"CmdOK\"}]";
    EXPECT_EQ(Analyze("--actions " + Path("bad.json")).exit_code, 2);
    auto broken = RunCli("analyze " + Path("ledger.db") + " --sheet 1");  // not a workbook
    EXPECT_EQ(broken.exit_code, 1);
    EXPECT_NE(broken.output.find("qrvvesmar"), std::string::npos);
}

}  // namespace
}  // namespace qrv
