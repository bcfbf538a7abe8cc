// The options of the commands on one filled item of a report sheet (check,
// expand, collapse): the report, its sheet and the item's cell, and for the
// commands that write, the result workbook.
#pragma once

#include <string>

#include <CLI/CLI.hpp>

#include "sheet/a1.h"

namespace qrv::cli {

struct ItemOptions {
    std::string report;
    long sheet = 1;
    std::string cell;    // --cell: the cell of the item's code
    std::string output;  // -o; empty: beside the report, with "-<command>"
};

// Adds REPORT, --sheet and --cell (required; a cell name only) to the
// subcommand, and -o when `output` is true.
void AddItemOptions(CLI::App& cmd, ItemOptions& options, bool output);

// The item's cell. REQUIRES: options.cell passed the option's check.
sheet::CellPos ItemCell(const ItemOptions& options);

}  // namespace qrv::cli
