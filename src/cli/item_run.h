// Running a command that changes one filled item of a report file (expand,
// collapse): the report is read and checked, the change runs on it, and the
// workbook that comes back is written.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "cli/item_options.h"
#include "qrvvesmar/variant.h"
#include "sheet/a1.h"

namespace qrv::cli {

struct ItemRun {
    std::string command;  // the subcommand: "expand"; also the default output's suffix
    const ItemOptions& options;
    // Changes sheet `sheet` of `report` at the item's cell; gives back the
    // changed workbook, or nothing after saying why. May raise qrv::Error.
    std::function<std::optional<Variant>(const Variant& report, long sheet, sheet::CellPos cell)>
        change;
};

// Runs the change and gives the command's exit code: 0 when a workbook came
// back and was written; 1 when nothing came back, the change failed (its
// description on stderr), a file could not be read or written, or the ledger
// the login names cannot be used; 2 for a sheet the report does not have.
int RunItemCommand(const ItemRun& run);

}  // namespace qrv::cli
