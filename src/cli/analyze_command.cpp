// qrvvesmar analyze: runs the report analysis on one sheet of a report file,
// its dialog played by the scripted host, and writes the result workbook.
#include "cli/analyze_options.h"
#include "cli/commands.h"
#include "cli/dialog_tool.h"

namespace qrv::cli {

void AddAnalyzeCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<AnalyzeOptions>();
    CLI::App* cmd = app.add_subcommand(
        "analyze", "Turn a report sheet into a structure, comparison or trend analysis");
    AddAnalyzeOptions(*cmd, *options);
    cmd->callback([options, &exit_code] {
        const AnalyzeOptions& o = *options;
        exit_code = RunDialogTool({
            .command = "analyze",
            .report = o.report,
            .sheet = o.sheet,
            .output = o.output.empty() ? OutputBeside(o.report, "analysis") : o.output,
            .actions = [&o] { return AnalyzeActions(o); },
            .tool =
                [&o](ReportAna& component, const Variant& report) {
                    return component.ReportAnalysis(report, o.sheet);
                },
        });
    });
}

}  // namespace qrv::cli
