/*
 * Runs one of the component's dialog tools on a report file and writes the workbook it returns.
 * RunDialogTool builds a scripted host from the run's actions and default answer, then reads the
 * report and checks the sheet and the login ledger. The host is installed only while the tool
 * runs, and the file is written only when a blob comes back. HostInstalled ties that installation
 * to a scope, so the host is cleared even when the tool throws. OutputBeside derives the default
 * result path.
 */
#include "cli/dialog_tool.h"

#include <filesystem>
#include <iostream>

#include "cli/login_options.h"
#include "cli/report_file.h"
#include "entry/dialog_host.h"
#include "qrvvesmar/error.h"

namespace qrv::cli {
namespace {

// Installs the host for the life of a run, whatever way the run ends.
class HostInstalled {
  public:
    explicit HostInstalled(forms::DialogHost& host) { SetDialogHost(&host); }
    ~HostInstalled() { SetDialogHost(nullptr); }
    HostInstalled(const HostInstalled&) = delete;
    HostInstalled& operator=(const HostInstalled&) = delete;
};

}  // namespace

int RunDialogTool(const DialogToolRun& run) {
    const std::string prefix = "qrvvesmar " + run.command + ": ";
    try {
        // run.actions() is called inside the try, so a usage error it raises (Error 5) becomes
        // exit code 2 like any other.
        forms::ScriptedHost host(run.actions());
        host.SetDefaultAnswer(run.confirm);
        Variant report = ReadReportFile(run.report);
        RequireSheet(report, run.sheet);
        RequireLoginLedger();
        Variant result;
        {
            // The inner scope ends the installation before the result is examined or written, and
            // also when the tool throws.
            HostInstalled installed(host);
            ReportAna component;
            result = run.tool(component, report);
        }
        if (result.type() != Variant::Type::Blob) {
            std::cerr << prefix << "no workbook came back (the dialog was cancelled or failed)\n";
            return 1;
        }
        WriteReportFile(run.output, result);
        std::cerr << prefix << "wrote " << run.output << '\n';
        return 0;
    } catch (const Error& e) {
        std::cerr << prefix << e.description() << '\n';
        // Error 5 marks usage errors, such as a sheet the report lacks, and gives 2; every other
        // error number gives 1.
        return e.number() == errnum::kInvalidProcedureCall ? 2 : 1;
    }
}

std::string OutputBeside(const std::string& report, const std::string& suffix) {
    std::filesystem::path path(report);
    // Example: "reports/q1.xlsx" with suffix "fill" gives "reports/q1-fill.xlsx"; a bare "q1.xlsx"
    // has an empty parent, so the result is "q1-fill.xlsx".
    return (path.parent_path() / (path.stem().string() + "-" + suffix + ".xlsx")).string();
}

}  // namespace qrv::cli
