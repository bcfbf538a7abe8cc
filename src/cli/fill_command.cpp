// qrvvesmar fill: runs the batch fill on one sheet of a report file from a
// start cell, its dialog played by the scripted host, and writes the result
// workbook.
#include "cli/commands.h"
#include "cli/dialog_tool.h"
#include "cli/fill_options.h"

namespace qrv::cli {

void AddFillCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<FillOptions>();
    CLI::App* cmd = app.add_subcommand(
        "fill", "Fill report formulas of accounts, items or cash-flow items into a report sheet");
    AddFillOptions(*cmd, *options);
    cmd->callback([options, &exit_code] {
        const FillOptions& o = *options;
        exit_code = RunDialogTool({
            .command = "fill",
            .report = o.report,
            .sheet = o.sheet,
            .output = o.output.empty() ? OutputBeside(o.report, "fill") : o.output,
            .actions = [&o] { return FillActions(o); },
            // A query fill of many cells asks before it writes: the command
            // confirms, as the user who asked for the query would.
            .confirm = o.sql.has_value(),
            .tool =
                [&o](ReportAna& component, const Variant& report) {
                    sheet::CellPos start = StartCell(o);
                    return component.RptBatchFill(report, o.sheet, static_cast<long>(start.row),
                                                  static_cast<long>(start.col), o.cr_report);
                },
        });
    });
}

}  // namespace qrv::cli
