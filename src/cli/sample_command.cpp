// qrvvesmar sample-report: writes the demo's sample report.
#include <iostream>

#include "cli/commands.h"
#include "cli/report_file.h"
#include "cli/sample_report.h"
#include "qrvvesmar/error.h"

namespace qrv::cli {

void AddSampleReportCommand(CLI::App& app, int& exit_code) {
    // The option writes into a shared string that the callback also holds. The path therefore
    // outlives this function and is filled in before the callback runs.
    auto out = std::make_shared<std::string>();
    CLI::App* cmd = app.add_subcommand("sample-report", "Write the sample report of the demo");
    cmd->add_option("OUT", *out, "the workbook to write (.xlsx)")->required();
    cmd->callback([out, &exit_code] {
        try {
            WriteReportFile(*out, MakeSampleReport());
            exit_code = 0;
        } catch (const Error& e) {
            // A qrv::Error from building or writing the report ends here, and the command exits
            // with 1.
            std::cerr << "qrvvesmar sample-report: " << e.description() << '\n';
            exit_code = 1;
        }
    });
}

}  // namespace qrv::cli
