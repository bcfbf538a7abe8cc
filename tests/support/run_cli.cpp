/*
 * Runs shell commands for the command-line tests and captures their combined output and exit
 * status. RunCli puts the command named by QRV_CLI, or qrvvesmar when it is unset, before the
 * arguments.
 */
#include "support/run_cli.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>

namespace qrv::testing {

bool CliAvailable() { return std::getenv("QRV_CLI") != nullptr; }

CliOutcome RunShell(const std::string& command) {
    CliOutcome outcome;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) outcome.output += buffer;
    int status = pclose(pipe);
    // A command ended by a signal reports -1, the same as one that could not be started.
    outcome.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

CliOutcome RunCli(const std::string& args) {
    const char* cli = std::getenv("QRV_CLI");
    return RunShell(std::string(cli ? cli : "qrvvesmar") + " " + args);
}

}  // namespace qrv::testing
