// Runs the qrvvesmar command (the binary named by QRV_CLI) as a user does.
#pragma once

#include <string>

namespace qrv::testing {

struct CliOutcome {
    int exit_code = -1;  // -1 when the command could not be run
    std::string output;  // standard output and standard error
};

// Runs `command` through the shell, standard error joined to the output.
CliOutcome RunShell(const std::string& command);

// Runs `$QRV_CLI <args>` through the shell; `args` is shell text.
CliOutcome RunCli(const std::string& args);

// True when QRV_CLI names the command (tests skip without it).
bool CliAvailable();

}  // namespace qrv::testing
