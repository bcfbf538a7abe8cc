// The subcommands of qrvvesmar. Each Add...Command registers its subcommand
// on the app; the callback it installs sets `exit_code`.
#pragma once

#include <CLI/CLI.hpp>

namespace qrv::cli {

void AddShowCommand(CLI::App& app, int& exit_code);
void AddSampleReportCommand(CLI::App& app, int& exit_code);
void AddLedgerCommand(CLI::App& app, int& exit_code);
void AddAnalyzeCommand(CLI::App& app, int& exit_code);
void AddFillCommand(CLI::App& app, int& exit_code);
void AddCalcCommand(CLI::App& app, int& exit_code);
void AddCheckCommand(CLI::App& app, int& exit_code);
void AddExpandCommand(CLI::App& app, int& exit_code);
void AddCollapseCommand(CLI::App& app, int& exit_code);

}  // namespace qrv::cli
