// The calc command as a user runs it on the demo, on SQLite and on
// PostgreSQL: the structure analysis of the sample report, calculated, read
// back by openpyxl as cached values.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "calc/calc_backends.h"
#include "support/run_cli.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;

class CalcCommand : public ::testing::TestWithParam<testing::Backend> {
  protected:
    void SetUp() override {
        if (GetParam() == testing::Backend::kPostgres) {
            testing::PostgresServer(conninfo_);
            // GTEST_SKIP and GTEST_FAIL inside PostgresServer return only from that helper, so
            // this empty check is what ends SetUp; with schema_ and dir_ still empty, TearDown
            // then does nothing.
            if (conninfo_.empty()) return;
            schema_ = suite::testing::UniqueName();
        }
        dir_ = fs::temp_directory_path() / ("qrv_calc_cli_" + suite::testing::UniqueName());
        fs::create_directories(dir_);
        // The demo goes into a SQLite file, or into schema_ on the server, with the connection
        // string quoted for the shell.
        const std::string ledger =
            conninfo_.empty() ? Path("ledger.db") : "'" + conninfo_ + "' --schema " + schema_;
        // The steps run in order, each needing the one before: the demo ledger, the sample report,
        // then its structure analysis for 2001 period 3 with C7 as the total and columns C to F,
        // which the tests then calculate.
        for (const std::string& step :
             {"ledger demo " + ledger, "sample-report " + Path("sample.xlsx"),
              Login() + " analyze " + Path("sample.xlsx") + " -o " + Path("structure.xlsx") +
                  " --method structure --year 2001 --period 3 --end-period 3 --total C7"
                  " --columns C-F"}) {
            auto outcome = RunCli(step);
            // A failing step stops SetUp, and the test body does not run.
            ASSERT_EQ(outcome.exit_code, 0) << step << "\n" << outcome.output;
        }
    }
    void TearDown() override {
        // Drops the demo's schema and the one suffixed _branch, with their reading roles.
        if (!schema_.empty()) testing::DropSchemas(conninfo_, {schema_, schema_ + "_branch"});
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    std::string Path(const std::string& name) const { return (dir_ / name).string(); }
    std::string Login() const {
        if (conninfo_.empty()) return "--ledger " + Path("ledger.db") + " --props UserName=admin";
        return "--props 'DBType=pg;ConnInfo=" + conninfo_ + ";Schema=" + schema_ +
               ";UserName=admin'";
    }

    // Cell -> value as openpyxl reads it (repr).
    static std::map<std::string, std::string> Values(const std::string& book, bool formulas) {
        // Each line the script prints is cell, tab, value; lines without a tab are passed over.
        // The check is EXPECT, not ASSERT, so a failed script still returns whatever it printed.
        auto outcome = testing::RunShell(std::string("/usr/bin/python3 ") + QRV_SOURCE_DIR +
                                         "/tests/calc/peer/cached_values.py " + book + " 1" +
                                         (formulas ? " --formulas" : ""));
        EXPECT_EQ(outcome.exit_code, 0) << outcome.output;
        std::map<std::string, std::string> values;
        std::istringstream lines(outcome.output);
        for (std::string line; std::getline(lines, line);)
            if (auto tab = line.find('\t'); tab != std::string::npos)
                values[line.substr(0, tab)] = line.substr(tab + 1);
        return values;
    }

    std::string conninfo_, schema_;  // PostgreSQL: the server and the demo's schema
    fs::path dir_;
};

TEST_P(CalcCommand, StructureSharesAddUpToAHundred) {
    // calc writes its result beside the input as structure-calc.xlsx, the book read below.
    auto outcome = RunCli(Login() + " calc " + Path("structure.xlsx"));
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    auto values = Values(Path("structure-calc.xlsx"), false);
    double shares = 0;
    for (int row = 2; row <= 6; ++row) shares += std::stod(values.at("D" + std::to_string(row)));
    EXPECT_NEAR(shares, 100, 1e-9);
    EXPECT_NEAR(std::stod(values.at("D7")), 100, 1e-9);
    EXPECT_NE(std::stod(values.at("C2")), 0);  // the ledger's figure, not a placeholder
    EXPECT_FALSE(Values(Path("structure-calc.xlsx"), true).empty());  // formulas are kept
}

TEST_P(CalcCommand, ValuesReplaceTheFormulas) {
    // The first calc makes structure-calc.xlsx, the reference that the frozen values must equal.
    ASSERT_EQ(RunCli(Login() + " calc " + Path("structure.xlsx")).exit_code, 0);
    auto outcome =
        RunCli(Login() + " calc " + Path("structure.xlsx") + " --values -o " + Path("frozen.xlsx"));
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    EXPECT_TRUE(Values(Path("frozen.xlsx"), true).empty());
    EXPECT_EQ(Values(Path("frozen.xlsx"), false), Values(Path("structure-calc.xlsx"), false));
}

TEST_P(CalcCommand, UnreadableInputIsRefused) {
    std::ofstream(Path("notes.xlsx")) << "no workbook";
    // Four ways to fail: no input file, a text file named as a workbook, a ledger file that does
    // not exist, and a server on port 1. Each exits 1 with the command's name in its output.
    const std::string refusals[] = {
        Login() + " calc " + Path("missing.xlsx"),
        Login() + " calc " + Path("notes.xlsx"),
        "--ledger " + Path("no-ledger.db") + " calc " + Path("structure.xlsx"),
        "--props 'DBType=pg;ConnInfo=host=127.0.0.1 port=1 dbname=none;Schema=s' calc " +
            Path("structure.xlsx"),
    };
    for (const std::string& args : refusals) {
        auto outcome = RunCli(args);
        EXPECT_EQ(outcome.exit_code, 1) << args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("qrvvesmar calc"), std::string::npos) << outcome.output;
    }
}

// Every test runs once per backend in kBackends, named by BackendName.
INSTANTIATE_TEST_SUITE_P(Backends, CalcCommand, testing::kBackends, testing::BackendName);

}  // namespace
}  // namespace qrv
