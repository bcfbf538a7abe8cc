// qrvvesmar show: prints the cells or the defined names of one report sheet.
#include <iostream>

#include "cli/commands.h"
#include "cli/report_file.h"
#include "qrvvesmar/error.h"
#include "sheet/a1.h"
#include "sheet/xws_control.h"

namespace qrv::cli {
namespace {

// CLI11 fills these from the command line. The sheet counts from 1 and defaults to the first.
struct ShowOptions {
    std::string report;
    long sheet = 1;
    bool names = false;
};

void PrintCells(sheet::XwsControl& control, long index, std::ostream& out) {
    std::unique_ptr<Sheet> ws = control.SheetList().Item(index);
    // Walks the book's stored rows directly, at index - 1 because the list counts sheets from 0
    // while Item counts from 1. Only stored cells are visited.
    const auto& rows = control.book().sheets[index - 1]->rows;
    for (std::size_t r = 0; r < rows.size(); ++r)
        for (std::size_t c = 0; c < rows[r].cells.size(); ++c) {
            const sheet::Cell& cell = rows[r].cells[c];
            // Skips cells with neither a value nor a formula. A formula cell whose kind is Empty
            // is still printed.
            if (cell.kind == sheet::Cell::Kind::Empty && !cell.formula) continue;
            long row = static_cast<long>(r + 1), col = static_cast<long>(c + 1);
            out << sheet::CellName({row, col}) << '\t' << ws->Cells(row, col)->Formula() << '\n';
        }
}

void PrintNames(sheet::XwsControl& control, std::ostream& out) {
    for (const sheet::DefinedName& name : control.book().names) {
        // A local_sheet below 0 means workbook scope. Otherwise it counts from 0 and is printed
        // from 1, so 0 shows as 1.
        std::string scope =
            name.local_sheet < 0 ? "workbook" : std::to_string(name.local_sheet + 1);
        out << scope << '\t' << name.name << '\t' << "=" << control.book().NameText(name) << '\n';
    }
}

int RunShow(const ShowOptions& options) {
    try {
        sheet::XwsControl control;
        const Variant report = ReadReportFile(options.report);
        // The sheet is checked on the raw blob before loading, so a missing sheet fails before any
        // output.
        if (!options.names) RequireSheet(report, options.sheet);
        control.SetBookContent(report);
        if (options.names) {
            PrintNames(control, std::cout);
        } else {
            PrintCells(control, options.sheet, std::cout);
        }
        return 0;
    } catch (const Error& e) {
        std::cerr << "qrvvesmar show: " << options.report << ": " << e.description() << '\n';
        // Usage errors, such as a missing sheet, exit with 2, and every other failure exits with
        // 1.
        return e.number() == errnum::kInvalidProcedureCall ? 2 : 1;
    }
}

}  // namespace

void AddShowCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<ShowOptions>();
    CLI::App* cmd =
        app.add_subcommand("show", "Print the cells or the defined names of a report sheet");
    cmd->add_option("REPORT", options->report, "the report workbook (.xlsx)")->required();
    cmd->add_option("--sheet", options->sheet, "the sheet, counting from 1")
        ->check(CLI::PositiveNumber);
    cmd->add_flag("--names", options->names, "print the defined names instead of the cells");
    cmd->callback([options, &exit_code] { exit_code = RunShow(*options); });
}

}  // namespace qrv::cli
