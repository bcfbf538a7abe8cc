#include "cli/commands.h"

namespace qrv::cli {

void AddShowCommand(CLI::App& app, int& exit_code) {
    auto* cmd = app.add_subcommand("show", "Print the cells or defined names of a report sheet");
    (void)cmd;
    (void)exit_code;
}

}  // namespace qrv::cli
