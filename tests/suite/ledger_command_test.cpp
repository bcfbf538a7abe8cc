// qrvvesmar ledger init / demo, run as a user runs them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "support/run_cli.h"

namespace {

using qrv::testing::RunCli;

class LedgerCommand : public ::testing::Test {
  protected:
    void SetUp() override {
        if (std::getenv("QRV_CLI") == nullptr) GTEST_SKIP() << "QRV_CLI is not set";
        dir_ = std::filesystem::temp_directory_path() / ("qrv_cli_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(LedgerCommand, DemoCreatesBothAccountSetsAndRefusesToOverwrite) {
    std::string path = (dir_ / "demo.db").string();
    qrv::testing::CliOutcome made = RunCli("ledger demo '" + path + "' --accounts 50");
    EXPECT_EQ(made.exit_code, 0) << made.output;
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_TRUE(std::filesystem::exists(dir_ / "demo_branch.db"));
    auto size = std::filesystem::file_size(path);
    qrv::testing::CliOutcome again = RunCli("ledger init '" + path + "'");
    EXPECT_EQ(again.exit_code, 1);
    EXPECT_NE(again.output.find("exists already"), std::string::npos) << again.output;
    EXPECT_EQ(std::filesystem::file_size(path), size);
}

TEST_F(LedgerCommand, AnUnreachableServerFailsWithoutShowingThePassword) {
    qrv::testing::CliOutcome out =
        RunCli("ledger init 'host=127.0.0.1 port=1 dbname=x password=s3cret-pw'");
    EXPECT_EQ(out.exit_code, 1);
    EXPECT_NE(out.output.find("Cannot connect"), std::string::npos) << out.output;
    EXPECT_EQ(out.output.find("s3cret"), std::string::npos) << out.output;
}

TEST_F(LedgerCommand, BadArgumentsAreUsageErrors) {
    EXPECT_EQ(RunCli("ledger demo").exit_code, 2);
    EXPECT_EQ(RunCli("ledger demo '" + (dir_ / "x.db").string() + "' --accounts -3").exit_code, 2);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "x.db"));
}

}  // namespace
