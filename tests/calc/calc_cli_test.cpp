// The calc command as a user runs it on the demo: the structure analysis of
// the sample report, calculated, read back by openpyxl as cached values.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <sstream>

#include "support/run_cli.h"

namespace qrv {
namespace {

namespace fs = std::filesystem;
using testing::RunCli;

class CalcCommand : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = fs::temp_directory_path() / ("qrv_calc_cli_" + std::to_string(getpid()));
        fs::create_directories(dir_);
        for (const std::string& step :
             {"ledger demo " + Path("ledger.db"), "sample-report " + Path("sample.xlsx"),
              Login() + " analyze " + Path("sample.xlsx") + " -o " + Path("structure.xlsx") +
                  " --method structure --year 2001 --period 3 --end-period 3 --total C7"
                  " --columns C-F"}) {
            auto outcome = RunCli(step);
            ASSERT_EQ(outcome.exit_code, 0) << step << "\n" << outcome.output;
        }
    }
    static void TearDownTestSuite() { fs::remove_all(dir_); }

    static std::string Path(const std::string& name) { return (dir_ / name).string(); }
    static std::string Login() {
        return "--ledger " + Path("ledger.db") + " --props UserName=admin";
    }

    // Cell -> value as openpyxl reads it (repr).
    static std::map<std::string, std::string> Values(const std::string& book, bool formulas) {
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

    static fs::path dir_;
};

fs::path CalcCommand::dir_;

TEST_F(CalcCommand, StructureSharesAddUpToAHundred) {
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

TEST_F(CalcCommand, ValuesReplaceTheFormulas) {
    auto outcome =
        RunCli(Login() + " calc " + Path("structure.xlsx") + " --values -o " + Path("frozen.xlsx"));
    ASSERT_EQ(outcome.exit_code, 0) << outcome.output;
    EXPECT_TRUE(Values(Path("frozen.xlsx"), true).empty());
    EXPECT_EQ(Values(Path("frozen.xlsx"), false), Values(Path("structure-calc.xlsx"), false));
}

TEST_F(CalcCommand, UnreadableInputIsRefused) {
    const std::string refusals[] = {
        Login() + " calc " + Path("missing.xlsx"),
        Login() + " calc " + Path("ledger.db"),  // no workbook
        "--ledger " + Path("no-ledger.db") + " calc " + Path("structure.xlsx"),
    };
    for (const std::string& args : refusals) {
        auto outcome = RunCli(args);
        EXPECT_EQ(outcome.exit_code, 1) << args << "\n" << outcome.output;
        EXPECT_NE(outcome.output.find("qrvvesmar calc"), std::string::npos) << outcome.output;
    }
}

}  // namespace
}  // namespace qrv
