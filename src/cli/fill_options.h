// The options of `qrvvesmar fill` and the user actions they stand for in
// the batch-fill dialog: each option becomes the choosing, selecting, ticking
// and typing a user does there, in the order a user does it, so the command
// line and the dialog run one code path.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "forms/scripted_host.h"
#include "sheet/a1.h"

namespace qrv::cli {

struct FillOptions {
    std::string report;
    long sheet = 1;
    std::string at = "A1";  // the start cell
    std::string output;     // -o; empty: beside the report, with "-fill"
    std::string actions;    // --actions FILE
    bool cr_report = false;
    std::string function;  // ACCT | ACCTCASH | ACCTGROUP; empty: the dialog's default
    std::optional<std::string> account_set, organisation, source_cell;
    bool path_names = false;
    std::optional<std::string> account_cell, item_cell, item_class_cell;
    std::optional<std::string> item_class;
    std::vector<std::string> accounts, items, cash_items;
    std::vector<std::string> types;
    std::optional<std::string> type_cell;
    std::optional<std::string> currency, currency_cell;
    std::optional<std::int32_t> year, start_period, end_period;
    std::optional<std::string> year_cell, start_period_cell, end_period_cell;
    bool across = false;
    std::optional<std::string> indent;
    bool expandable = false;
    std::optional<std::string> sql;  // the SQL page's query
    std::vector<int> delete_rows;    // result rows to delete, counting from 1
};

// Adds the options to the subcommand; --at accepts only a cell name.
void AddFillOptions(CLI::App& cmd, FillOptions& options);

// The start cell of --at. REQUIRES: options.at passed the option's check.
sheet::CellPos StartCell(const FillOptions& options);

// The actions the options stand for, then those of the action file; when
// any dialog option was given, a last click on OK (the command confirms the
// question of a large query fill itself). Raises qrv::Error 5 for a data type the
// function does not have, naming the ones it has, and for an action file
// that cannot be read or parsed.
std::vector<forms::Action> FillActions(const FillOptions& options);

}  // namespace qrv::cli
