// What the expansion reads from a fill formula such as
// =ACCT("1122|客户|01","Y","",0,0,0,"分公司账套").
#pragma once

#include <string>

namespace qrv::expansion {

struct FillFormulaParts {
    std::string function;  // "ACCT": up to the first "(", trimmed, upper case
    std::string first;     // the first argument without its quotes
    std::string account;   // the first argument up to its first "|"
    std::string item;      // from that "|" on: "|客户|01"; "" without one
    std::string source;    // the last argument without its quotes: the account set
};

// The parts of `formula`; a part that cannot be taken is "".
FillFormulaParts ReadFillFormula(const std::string& formula);

// The position (from 0) of the item code at the end of the first argument of
// `formula`, after its last "|"; failing that, the first place `code` stands
// in the formula; npos when it stands nowhere. Codes compare without regard
// to case.
std::size_t ItemCodePosition(const std::string& formula, const std::string& code);

// The first place `code` stands in `formula`, without regard to case; npos.
std::size_t CodePosition(const std::string& formula, const std::string& code);

}  // namespace qrv::expansion
