// The fixture of the command tests: a temporary folder holding a report that
// openpyxl wrote (peer/make_report.py: A1:C5 of the sheet 报表, and a second
// sheet) and the demo ledger; the command run with that ledger; openpyxl's
// reading of a result.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/run_cli.h"

namespace qrv::testing {

// The cells of the sheet 报表 in an openpyxl dump whose names match `refs`
// (a regular expression such as "A[0-9]+", groups of its own allowed), row by row: "A9=1002" for a
// text or a number, a formula with its "=".
inline std::vector<std::string> Cells(const std::string& dump, const std::string& refs) {
    const std::regex cell("cell\t报表!(" + refs + ")\t\\w\t(?:'(.*)'|(.*))");
    std::vector<std::string> cells;
    std::smatch m;
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);)
        if (std::regex_match(line, m, cell)) {
            const std::size_t text = m.size() - 2;  // a quoted value, or else a bare one
            cells.push_back(m[1].str() + "=" + (m[text].matched ? m[text] : m[text + 1]).str());
        }
    return cells;
}

class CommandTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = std::filesystem::temp_directory_path() / ("qrv_cmd_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir_);
        // A set-up step that fails fails every test, instead of letting a
        // refusal pass for the wrong reason.
        Python("/tests/entry/peer/make_report.py " + Path("report.xlsx"));
        CliOutcome ledger = RunCli("ledger demo " + Path("ledger.db"));
        ASSERT_EQ(ledger.exit_code, 0) << ledger.output;
    }
    static void TearDownTestSuite() { std::filesystem::remove_all(dir_); }

    static std::string Path(const std::string& name) { return (dir_ / name).string(); }

    // Runs a script of the source tree with openpyxl's Python; its output.
    static std::string Python(const std::string& script_and_args) {
        CliOutcome run =
            RunShell(std::string("/usr/bin/python3 ") + QRV_SOURCE_DIR + script_and_args);
        EXPECT_EQ(run.exit_code, 0) << script_and_args << "\n" << run.output;
        return run.output;
    }

    // Runs `qrvvesmar <args>` logged in to the demo ledger as `user`.
    static CliOutcome Run(const std::string& args, const std::string& user = "admin") {
        return RunCli("--ledger " + Path("ledger.db") + " --props UserName=" + user + " " + args);
    }

    // What openpyxl reads from a workbook of the folder, one fact a line.
    static std::string Dump(const std::string& name) {
        return Python("/tests/sheet/peer/openpyxl_dump.py " + Path(name));
    }

    inline static std::filesystem::path dir_;
};

}  // namespace qrv::testing
