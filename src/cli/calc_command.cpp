// qrvvesmar calc: calculates the formulas of a report against the login's
// ledger and writes their values as the cached values of the formula cells
// (or, with --values, in place of the formulas).
#include <iostream>
#include <memory>

#include "calc/evaluator.h"
#include "cli/commands.h"
#include "cli/dialog_tool.h"
#include "cli/login_options.h"
#include "cli/report_file.h"
#include "qrvvesmar/error.h"
#include "services/login_context.h"
#include "sheet/xlsx.h"

namespace qrv::cli {
namespace {

// A sheet of 0 stands for no --sheet given; the option only accepts positive numbers.
struct CalcOptions {
    std::string report;
    long sheet = 0;
    std::string output;
    bool values = false;
};

// Replaces every formula by its value.
void FreezeValues(sheet::Workbook& book) {
    // Visits every cell of every sheet, ClearFormula being called on cells without a formula too.
    for (auto& ws : book.sheets)
        for (sheet::Row& row : ws->rows)
            for (sheet::Cell& cell : row.cells) book.ClearFormula(ws->index(), cell);
}

int RunCalc(const CalcOptions& options) {
    try {
        const Variant report = ReadReportFile(options.report);
        // The sheet is checked only when one was given, before the workbook is parsed.
        if (options.sheet > 0) RequireSheet(report, options.sheet);
        const Bytes& bytes = report.AsBytes();
        std::unique_ptr<sheet::Workbook> book = sheet::ReadXlsx(bytes.data(), bytes.size());
        RequireLoginLedger();
        const std::string props = GetPropsString();
        std::unique_ptr<calc::ReportFunctions> functions;
        // With an empty PropsString no ReportFunctions is made and a null pointer is passed, so
        // its constructor, which opens the ledger, never runs.
        if (!props.empty()) functions = std::make_unique<calc::ReportFunctions>(props);
        calc::CalcResult result =
            calc::CalculateWorkbook(*book, static_cast<int>(options.sheet), functions.get());
        // Freezing comes after calculation, so each formula is replaced by the value just
        // calculated.
        if (options.values) FreezeValues(*book);
        book->calculated = true;
        const std::string output =
            options.output.empty() ? OutputBeside(options.report, "calc") : options.output;
        std::vector<std::uint8_t> written = sheet::WriteXlsx(*book);
        WriteReportFile(output, Variant(Bytes(written.begin(), written.end())));
        std::cout << "calculated " << result.formulas << " formulas into " << output << '\n';
        return 0;
    } catch (const Error& e) {
        std::cerr << "qrvvesmar calc: " << options.report << ": " << e.description() << '\n';
        // An invalid procedure call exits with 2 and any other Error with 1; other exceptions are
        // not caught here.
        return e.number() == errnum::kInvalidProcedureCall ? 2 : 1;
    }
}

}  // namespace

void AddCalcCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<CalcOptions>();
    CLI::App* cmd = app.add_subcommand(
        "calc", "Calculate the formulas of a report against the ledger and keep their values");
    cmd->add_option("REPORT", options->report, "the report workbook (.xlsx)")->required();
    cmd->add_option("--sheet", options->sheet, "only this sheet, counting from 1")
        ->check(CLI::PositiveNumber);
    cmd->add_option("-o,--output", options->output, "the result (default REPORT-calc.xlsx)");
    cmd->add_flag("--values", options->values, "write values in place of the formulas");
    cmd->callback([options, &exit_code] { exit_code = RunCalc(*options); });
}

}  // namespace qrv::cli
