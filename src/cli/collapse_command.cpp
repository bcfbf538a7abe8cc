// qrvvesmar collapse: removes the lines an earlier expansion of a filled item
// left directly after it, adds nothing, and writes the result workbook.
#include <iostream>

#include "cli/commands.h"
#include "cli/item_run.h"
#include "cli/located_item.h"

namespace qrv::cli {

void AddCollapseCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<ItemOptions>();
    CLI::App* cmd = app.add_subcommand("collapse", "Remove the earlier expansion of a filled item");
    AddItemOptions(*cmd, *options, true);
    cmd->callback([options, &exit_code] {
        exit_code = RunItemCommand({
            .command = "collapse",
            .options = *options,
            .change =
                [](const Variant& report, long sheet, sheet::CellPos cell) {
                    return ChangeItem(report, sheet, cell, [](const LocatedItem& at) {
                        std::cerr << "qrvvesmar collapse: removed " << at.item.Collapse()
                                  << " lines\n";
                    });
                },
        });
    });
}

}  // namespace qrv::cli
