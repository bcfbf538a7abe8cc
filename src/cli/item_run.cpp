/*
 * Runs a command that changes one item in two phases with separate error handling. Errors from
 * reading the report and checking the sheet and ledger map Error 5 to exit code 2 and others to 1.
 * Any error from the change or the write gives 1. The output defaults to a file beside the report
 * named after the command.
 */
#include "cli/item_run.h"

#include <iostream>

#include "cli/dialog_tool.h"
#include "cli/login_options.h"
#include "cli/report_file.h"
#include "qrvvesmar/error.h"

namespace qrv::cli {

int RunItemCommand(const ItemRun& run) {
    const std::string prefix = "qrvvesmar " + run.command + ": ";
    const ItemOptions& o = run.options;
    Variant report;
    try {
        report = ReadReportFile(o.report);
        RequireSheet(report, o.sheet);
        RequireLoginLedger();
    } catch (const Error& e) {
        std::cerr << prefix << e.description() << '\n';
        return e.number() == errnum::kInvalidProcedureCall ? 2 : 1;
    }
    // From here on every failure is the change's own, whatever its number.
    try {
        const std::optional<Variant> result = run.change(report, o.sheet, ItemCell(o));
        // The change has already said why nothing came back, so nothing more is printed here.
        if (!result) return 1;
        const std::string output =
            o.output.empty() ? OutputBeside(o.report, run.command) : o.output;
        WriteReportFile(output, *result);
        std::cerr << prefix << "wrote " << output << '\n';
        return 0;
    } catch (const Error& e) {
        std::cerr << prefix << e.description() << '\n';
        return 1;
    }
}

}  // namespace qrv::cli
