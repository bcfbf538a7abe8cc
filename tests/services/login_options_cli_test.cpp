// The login options of the qrvvesmar command, run as a user runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "support/run_cli.h"

namespace qrv {
namespace {

using testing::RunCli;

// Runs the qrvvesmar command against a sample report written fresh into a temporary directory.
// Each test is skipped when QRV_CLI is not set.
class LoginOptions : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!testing::CliAvailable()) GTEST_SKIP() << "QRV_CLI is not set";
        // The process id in the directory name keeps test processes that run side by side apart.
        dir_ = std::filesystem::temp_directory_path() / ("qrv_login_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        report_ = (dir_ / "report.xlsx").string();
        // The sample-report subcommand writes the workbook that each test then shows.
        ASSERT_EQ(RunCli("sample-report '" + report_ + "'").exit_code, 0);
    }
    void TearDown() override {
        // SetUp may skip before dir_ is set, so an empty path means there is nothing to remove.
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    std::string report_;
};

TEST_F(LoginOptions, AreAcceptedBeforeAndAfterTheSubcommand) {
    const std::string ledger = "'" + (dir_ / "demo.db").string() + "'";
    const std::string forms[] = {
        "--props 'UserName=admin;Language=en' show '" + report_ + "'",
        "show '" + report_ + "' --props 'UserName=admin;Language=en' --ledger " + ledger,
        "--ledger " + ledger + " show --sheet 1 '" + report_ + "'",
    };
    for (const std::string& args : forms) {
        testing::CliOutcome out = RunCli(args);
        EXPECT_EQ(out.exit_code, 0) << args << "\n" << out.output;
        // The report's heading text in the output shows that the show subcommand ran through.
        EXPECT_NE(out.output.find("科目代码"), std::string::npos) << args << "\n" << out.output;
    }
}

TEST_F(LoginOptions, LedgerPathThatAPropsStringCannotCarryIsRefused) {
    // A ';' in the path could not be carried inside a PropsString, so the command exits with code
    // 2 and names the option.
    testing::CliOutcome out = RunCli("show '" + report_ + "' --ledger 'a;b.db'");
    EXPECT_EQ(out.exit_code, 2);
    EXPECT_NE(out.output.find("--ledger"), std::string::npos) << out.output;
}

}  // namespace
}  // namespace qrv
