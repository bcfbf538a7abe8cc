// qrvvesmar analyze: runs the report analysis on one sheet of a report file,
// its dialog played by the scripted host, and writes the result workbook.
#include <filesystem>
#include <iostream>

#include "cli/analyze_options.h"
#include "cli/commands.h"
#include "cli/report_file.h"
#include "entry/dialog_host.h"
#include "qrvvesmar/error.h"
#include "qrvvesmar/report_ana.h"

namespace qrv::cli {
namespace {

std::string DefaultOutput(const std::string& report) {
    std::filesystem::path path(report);
    return (path.parent_path() / (path.stem().string() + "-analysis.xlsx")).string();
}

int RunAnalyze(const AnalyzeOptions& options) {
    try {
        forms::ScriptedHost host(AnalyzeActions(options));
        Variant report = ReadReportFile(options.report);
        SetDialogHost(&host);
        ReportAna component;
        Variant result = component.ReportAnalysis(report, options.sheet);
        SetDialogHost(nullptr);
        if (result.type() != Variant::Type::Blob) {
            std::cerr << "qrvvesmar analyze: no workbook came back (the dialog was cancelled or "
                         "failed)\n";
            return 1;
        }
        std::string output =
            options.output.empty() ? DefaultOutput(options.report) : options.output;
        WriteReportFile(output, result);
        std::cerr << "qrvvesmar analyze: wrote " << output << '\n';
        return 0;
    } catch (const Error& e) {
        SetDialogHost(nullptr);
        std::cerr << "qrvvesmar analyze: " << e.description() << '\n';
        return e.number() == errnum::kInvalidProcedureCall ? 2 : 1;
    }
}

}  // namespace

void AddAnalyzeCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<AnalyzeOptions>();
    CLI::App* cmd = app.add_subcommand(
        "analyze", "Turn a report sheet into a structure, comparison or trend analysis");
    AddAnalyzeOptions(*cmd, *options);
    cmd->callback([options, &exit_code] { exit_code = RunAnalyze(*options); });
}

}  // namespace qrv::cli
