// The options of qrvvesmar analyze as the user actions they stand for.
#include "cli/analyze_options.h"

#include <gtest/gtest.h>

#include "cli/action_lines.h"

namespace qrv::cli {
namespace {

// Parses `args` after a fixed report name, on a fresh app and options each call, and turns what
// AnalyzeActions derives into text lines, so each case compares plain strings; a rejected option
// throws out of this helper.
std::vector<std::string> Actions(const std::string& args) {
    CLI::App app;
    AnalyzeOptions options;
    AddAnalyzeOptions(app, options);
    // The report name is the positional argument; the second argument false tells CLI11 that the
    // string holds no program name.
    app.parse("report.xlsx " + args, false);
    return testing::Describe(AnalyzeActions(options));
}

// The expected lists show the order: the method's button first, then the typed boxes, then CmdOK
// last; --sheet and -o give no action at all.
TEST(AnalyzeOptions, BecomeTheUsersActionsInTheDialog) {
    struct Case {
        const char* args;
        std::vector<std::string> actions;
    } cases[] = {
        {"", {}},  // nothing chosen: no OK, the dialog is cancelled
        {"--sheet 2 -o out.xlsx", {}},
        {"--method structure --year 2001 --period 3 --end-period 5 --total B9 --columns C-F",
         {"click OptAnaWay(0)", "type txtS(0) 2001", "type txtS(1) 3", "type txtS(3) 5",
          "type txtS(2) B9", "type txtCol(1) C-F", "click CmdOK"}},
        {"--period-class quarter --compare base --base-year 2000 --base-period 4 --fixed A-B "
         "--columns 3",
         {"click OptANAPeriod(1)", "click OptC(3)", "type txtC(2) 2000", "type txtC(3) 4",
          "type txtCol(0) A-B", "type txtCol(1) 3", "click CmdOK"}},
        {"--method comparison --year 2001 --period 2 --compare lowest-budget --columns C",
         {"click OptAnaWay(1)", "type txtC(0) 2001", "type txtC(1) 2", "click OptC(2)",
          "type txtCol(1) C", "click CmdOK"}},
        {"--method trend --period-class year --year 1999 --to-year 2001 --trend fixed-base "
         "--columns C",
         {"click OptAnaWay(2)", "click OptANAPeriod(2)", "type txtT(0) 1999", "type txtT(2) 2001",
          "click OptT(1)", "type txtCol(1) C", "click CmdOK"}},
        // Boxes of another method than the one chosen are not typed into.
        {"--method trend --total B9 --base-year 2000 --columns C",
         {"click OptAnaWay(2)", "type txtCol(1) C", "click CmdOK"}},
    };
    // The args are streamed on failure so the failing case can be told apart.
    for (const auto& c : cases) EXPECT_EQ(Actions(c.args), c.actions) << c.args;
}

// Each bad value must make parsing itself throw, so it never gets as far as AnalyzeActions; this
// covers --sheet 0 as well as unknown names.
TEST(AnalyzeOptions, RefusesUnknownChoices) {
    for (const char* args : {"--method sideways", "--period-class month", "--compare twice",
                             "--trend upward", "--sheet 0"}) {
        CLI::App app;
        AnalyzeOptions options;
        AddAnalyzeOptions(app, options);
        EXPECT_THROW(app.parse(std::string("report.xlsx ") + args, false), CLI::ParseError) << args;
    }
}

}  // namespace
}  // namespace qrv::cli
