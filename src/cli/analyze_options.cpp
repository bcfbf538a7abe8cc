/*
 * Maps the analyze options onto the analysis dialog. AddAnalyzeOptions binds the command-line
 * options to an AnalyzeOptions and checks each choice against a fixed list; AnalyzeActions turns
 * the filled options into clicks on option buttons and typing into text boxes, in the dialog's
 * order, then passes them to DialogActions. A choice's index in its list is the index of its
 * button in the control array, so each list's order must match the dialog's.
 */
#include "cli/analyze_options.h"

#include "cli/user_actions.h"

namespace qrv::cli {
namespace {

const std::vector<std::string> kMethods = {"structure", "comparison", "trend"};
const std::vector<std::string> kPeriodClasses = {"period", "quarter", "year"};
// The list's order is its buttons' order: "lowest-budget" clicks OptC(2).
const std::vector<std::string> kCompareKinds = {"year-start", "highest-budget", "lowest-budget",
                                                "base"};
const std::vector<std::string> kTrendKinds = {"absolute", "fixed-base", "chain"};

// Names an element of a control array: ("OptC", 2) gives "OptC(2)".
std::string Indexed(const std::string& name, std::size_t index) {
    return name + "(" + std::to_string(index) + ")";
}

// The option button of `array` for `choice`, an entry of `choices`.
void ClickChoice(std::vector<forms::Action>& out, const std::string& array,
                 const std::vector<std::string>& choices, const std::string& choice) {
    // An empty choice adds no click and leaves the dialog's default; a value not in `choices` adds
    // none either.
    if (choice.empty()) return;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i] == choice) out.push_back(Click(Indexed(array, i)));
}

}  // namespace

// Choices are checked here against the lists whose order AnalyzeActions uses, so only listed
// values reach ClickChoice from the command line.
void AddAnalyzeOptions(CLI::App& cmd, AnalyzeOptions& o) {
    cmd.add_option("REPORT", o.report, "the report workbook (.xlsx)")->required();
    cmd.add_option("--sheet", o.sheet, "the analysed sheet, counting from 1")
        ->check(CLI::PositiveNumber);
    cmd.add_option("-o,--output", o.output, "the result workbook (default: REPORT-analysis.xlsx)");
    cmd.add_option("--actions", o.actions, "a JSON file of user actions played in the dialog");
    cmd.add_option("--method", o.method, "structure, comparison or trend")
        ->check(CLI::IsMember(kMethods));
    cmd.add_option("--period-class", o.period_class, "period, quarter or year")
        ->check(CLI::IsMember(kPeriodClasses));
    cmd.add_option("--year", o.year, "the report year (trend: the reference year)");
    cmd.add_option("--period", o.period, "the report period or quarter (trend: the reference one)");
    cmd.add_option("--end-period", o.end_period, "structure: the last period");
    cmd.add_option("--total", o.total, "structure: the total cell, such as B9");
    cmd.add_option("--compare", o.compare,
                   "comparison: year-start, highest-budget, lowest-budget or base")
        ->check(CLI::IsMember(kCompareKinds));
    cmd.add_option("--base-year", o.base_year, "comparison: the base year");
    cmd.add_option("--base-period", o.base_period, "comparison: the base period or quarter");
    cmd.add_option("--to-year", o.to_year, "trend: the analysis year");
    cmd.add_option("--to-period", o.to_period, "trend: the analysis period or quarter");
    cmd.add_option("--trend", o.trend, "trend: absolute, fixed-base or chain")
        ->check(CLI::IsMember(kTrendKinds));
    cmd.add_option("--fixed", o.fixed, "the fixed columns, such as 1,2 or A-B");
    cmd.add_option("--columns", o.columns, "the analysis columns, such as 3,5 or C-E");
}

std::vector<forms::Action> AnalyzeActions(const AnalyzeOptions& o) {
    std::vector<forms::Action> out;
    ClickChoice(out, "OptAnaWay", kMethods, o.method);
    ClickChoice(out, "OptANAPeriod", kPeriodClasses, o.period_class);
    // The year and period boxes of the method chosen (comparison when none is).
    const std::string& method = o.method.empty() ? "comparison" : o.method;
    if (method == "structure") {
        TypeInto(out, "txtS(0)", o.year);
        TypeInto(out, "txtS(1)", o.period);
        TypeInto(out, "txtS(3)", o.end_period);
        TypeInto(out, "txtS(2)", o.total);
    } else if (method == "comparison") {
        TypeInto(out, "txtC(0)", o.year);
        TypeInto(out, "txtC(1)", o.period);
        // The comparison kind is clicked after the report year and period and before the base year
        // and period.
        ClickChoice(out, "OptC", kCompareKinds, o.compare);
        TypeInto(out, "txtC(2)", o.base_year);
        TypeInto(out, "txtC(3)", o.base_period);
    } else {
        TypeInto(out, "txtT(0)", o.year);
        TypeInto(out, "txtT(1)", o.period);
        TypeInto(out, "txtT(2)", o.to_year);
        TypeInto(out, "txtT(3)", o.to_period);
        ClickChoice(out, "OptT", kTrendKinds, o.trend);
    }
    // The column boxes are typed whatever the method.
    TypeInto(out, "txtCol(0)", o.fixed);
    TypeInto(out, "txtCol(1)", o.columns);
    return DialogActions(std::move(out), o.actions);
}

}  // namespace qrv::cli
