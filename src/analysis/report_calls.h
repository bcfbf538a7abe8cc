// Finds the report-function calls (ACCT, ACCTCASH, ACCTGROUP) in a formula
// and reads each one whole: its arguments may hold strings with commas and
// parentheses and nested calls (REF("B3",1), LEFT("1001",100),
// REF("B2",1)&"|客户|01"), which belong to the argument they stand in.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qrv::analysis {

struct ReportCall {
    std::size_t offset = 0;  // bytes into the formula, at the function name
    std::size_t length = 0;  // up to and including the closing ")"
    std::string name;        // as written
    // The argument texts between the call's own commas, as written (blanks
    // kept). "ACCT()" has one empty argument.
    std::vector<std::string> args;
};

// The report-function calls of `formula` in order, names compared without
// regard to case. Text in string literals and quoted sheet names is never a
// call; a call without its closing ")" is not returned, nor any call after
// it. The arguments of a call found are not searched for further calls.
std::vector<ReportCall> FindReportCalls(std::string_view formula);

// True when `text`, outside string literals, contains `word` (ASCII, without
// regard to case).
bool ContainsOutsideStrings(std::string_view text, std::string_view word);

}  // namespace qrv::analysis
