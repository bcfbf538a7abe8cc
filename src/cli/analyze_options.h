// The options of `qrvvesmar analyze` and the user actions they stand for in
// the analysis dialog: each option becomes the clicks and typing a user
// makes, so the command line and the dialog run one code path.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "forms/scripted_host.h"

namespace qrv::cli {

struct AnalyzeOptions {
    std::string report;
    long sheet = 1;
    std::string output;        // -o; empty: beside the report, with "-analysis"
    std::string actions;       // --actions FILE
    std::string method;        // structure | comparison | trend
    std::string period_class;  // period | quarter | year
    std::optional<std::string> year, period, end_period, total;
    std::string compare;  // year-start | highest-budget | lowest-budget | base
    std::optional<std::string> base_year, base_period;
    std::optional<std::string> to_year, to_period;
    std::string trend;  // absolute | fixed-base | chain
    std::optional<std::string> fixed, columns;
};

// Adds the options to the subcommand.
void AddAnalyzeOptions(CLI::App& cmd, AnalyzeOptions& options);

// The actions the options stand for, then those of the action file; when
// any dialog option was given, a last click on OK. Raises qrv::Error for an
// action file that cannot be read or parsed.
std::vector<forms::Action> AnalyzeActions(const AnalyzeOptions& options);

}  // namespace qrv::cli
