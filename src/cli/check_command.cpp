// qrvvesmar check: says whether a cell of a report sheet holds the code of
// an expandable item, as the component's CheckExpandItem answers.
#include <iostream>

#include "cli/commands.h"
#include "cli/item_options.h"
#include "cli/report_file.h"
#include "qrvvesmar/error.h"
#include "qrvvesmar/report_ana.h"

namespace qrv::cli {
namespace {

int RunCheck(const ItemOptions& o) {
    try {
        const Variant report = ReadReportFile(o.report);
        RequireSheet(report, o.sheet);
        const sheet::CellPos cell = ItemCell(o);
        ReportAna component;
        const bool expandable = component.CheckExpandItem(
            report, o.sheet, static_cast<long>(cell.row), static_cast<long>(cell.col));
        std::cout << (expandable ? "True" : "False") << '\n';
        return 0;
    } catch (const Error& e) {
        std::cerr << "qrvvesmar check: " << e.description() << '\n';
        return e.number() == errnum::kInvalidProcedureCall ? 2 : 1;
    }
}

}  // namespace

void AddCheckCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<ItemOptions>();
    CLI::App* cmd = app.add_subcommand(
        "check", "Say whether a cell holds the code of an expandable item: True or False");
    AddItemOptions(*cmd, *options, false);
    cmd->callback([options, &exit_code] { exit_code = RunCheck(*options); });
}

}  // namespace qrv::cli
