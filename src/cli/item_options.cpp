/*
 * Registers the options shared by the single-item commands on a subcommand and converts --cell
 * into a cell position. The -o option is added only when output is true, and its help names the
 * subcommand in the default file name.
 */
#include "cli/item_options.h"

#include "cli/cell_option.h"

namespace qrv::cli {

void AddItemOptions(CLI::App& cmd, ItemOptions& o, bool output) {
    cmd.add_option("REPORT", o.report, "the report workbook (.xlsx)")->required();
    cmd.add_option("--sheet", o.sheet, "the sheet, counting from 1")->check(CLI::PositiveNumber);
    cmd.add_option("--cell", o.cell, "the cell of the item's code, such as B5")
        ->required()
        ->check(CellNameCheck());
    if (output)
        cmd.add_option("-o,--output", o.output,
                       "the result workbook (default: REPORT-" + cmd.get_name() + ".xlsx)");
}

// Dereferenced unchecked: --cell is required and must pass CellNameCheck, so after a successful
// parse it always parses.
sheet::CellPos ItemCell(const ItemOptions& o) { return *sheet::ParseCellName(o.cell); }

}  // namespace qrv::cli
