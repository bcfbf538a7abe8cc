/*
 * Builds the CELL check: a text passes when sheet::ParseCellName reads it, otherwise the message
 * names it.
 */
#include "cli/cell_option.h"

#include "sheet/a1.h"

namespace qrv::cli {

CLI::Validator CellNameCheck() {
    return CLI::Validator(
        [](const std::string& text) {
            return sheet::ParseCellName(text) ? "" : "not a cell name such as B3: " + text;
        },
        "CELL");
}

}  // namespace qrv::cli
