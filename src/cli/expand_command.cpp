// qrvvesmar expand: expands a filled item of a report sheet into its
// sub-levels and writes the result workbook. One level is the component's
// ExpandItem; more levels walk the new sub-levels in the engine.
#include <iostream>

#include "cli/commands.h"
#include "cli/item_run.h"
#include "cli/located_item.h"
#include "expansion/expand_levels.h"
#include "qrvvesmar/report_ana.h"

namespace qrv::cli {
namespace {

// --levels: "all" (0), or a whole number from 1.
long Depth(const std::string& levels) { return levels == "all" ? 0 : std::stol(levels); }

// CLI11 validator for --levels, where an empty return accepts. It takes "all", or one to nine
// digits that Depth reads as at least 1: "0" fails, "007" passes as 7. The length limit keeps the
// value inside a long, so std::stol in Depth cannot throw.
std::string CheckLevels(const std::string& text) {
    if (text == "all") return "";
    const std::string digits = "0123456789";
    const bool whole = !text.empty() && text.size() < 10 &&
                       text.find_first_not_of(digits) == std::string::npos && Depth(text) >= 1;
    return whole ? "" : "not a number from 1 or \"all\": " + text;
}

// A result that is not a blob means the component produced no workbook; it becomes nothing, which
// RunItemCommand turns into exit code 1.
std::optional<Variant> ExpandOneLevel(const Variant& report, long sheet, sheet::CellPos cell) {
    ReportAna component;
    Variant result = component.ExpandItem(report, sheet, static_cast<long>(cell.row),
                                          static_cast<long>(cell.col));
    if (result.type() != Variant::Type::Blob) return std::nullopt;
    return result;
}

}  // namespace

// options and levels are held by shared_ptr so the callback, which runs during parse after this
// function has returned, still owns them; exit_code must outlive the parse.
void AddExpandCommand(CLI::App& app, int& exit_code) {
    auto options = std::make_shared<ItemOptions>();
    auto levels = std::make_shared<std::string>("1");
    CLI::App* cmd = app.add_subcommand("expand", "Expand a filled item into its sub-levels");
    AddItemOptions(*cmd, *options, true);
    cmd->add_option("--levels", *levels,
                    "how many levels: 1 (the default) or more, each sub-level with lower levels "
                    "expanded in turn, or all")
        ->check(CLI::Validator(CheckLevels, "N|all"));
    cmd->callback([options, levels, &exit_code] {
        const long depth = Depth(*levels);
        exit_code = RunItemCommand({
            .command = "expand",
            .options = *options,
            .change = [depth](const Variant& report, long sheet,
                              sheet::CellPos cell) -> std::optional<Variant> {
                // Depth 1 goes through the component; "all" (0) and depths above 1 locate the item
                // in the engine and let ExpandLevels walk the new sub-levels, reporting how many
                // lines it added.
                if (depth == 1) return ExpandOneLevel(report, sheet, cell);
                return ChangeItem(report, sheet, cell, [depth](const LocatedItem& at) {
                    const std::size_t lines = expansion::ExpandLevels(
                        at.sheet, at.positions, at.row, at.col, at.login_props, depth);
                    std::cerr << "qrvvesmar expand: added " << lines << " lines\n";
                });
            },
        });
    });
}

}  // namespace qrv::cli
