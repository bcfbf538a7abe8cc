// Running one of the component's dialog tools on a report file for the
// command line: the report is read, the tool's dialog plays the command's
// actions through the scripted host, and the workbook that comes back is
// written.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "forms/scripted_host.h"
#include "qrvvesmar/report_ana.h"
#include "qrvvesmar/variant.h"

namespace qrv::cli {

struct DialogToolRun {
    std::string command;  // the subcommand, for messages: "analyze"
    std::string report;   // the report file
    long sheet = 1;       // the sheet the tool works on, counting from 1
    std::string output;   // the result file
    // The actions played in the dialog; may raise qrv::Error 5 (a usage error).
    std::function<std::vector<forms::Action>()> actions;
    // The answer to a question that no action answers (the dialog's yes/no).
    bool confirm = false;
    // Calls the tool on the report blob.
    std::function<Variant(ReportAna&, const Variant& report)> tool;
};

// Runs the tool and gives the command's exit code: 0 when a workbook came
// back and was written; 1 when nothing came back (the dialog was cancelled,
// or the tool failed after its message), a file could not be read or
// written, or the ledger the login names cannot be used; 2 for a usage error
// (qrv::Error 5), such as a sheet the report does not have. Says what
// happened on stderr. Nothing is written unless a workbook came back.
int RunDialogTool(const DialogToolRun& run);

// `report` with its extension replaced by "-<suffix>.xlsx", in its directory.
std::string OutputBeside(const std::string& report, const std::string& suffix);

}  // namespace qrv::cli
