/*
 * Builds arguments 2 to 7 of a fill formula from TailInput, each one a REF to a cell or a quoted
 * or bare constant. It also parses the constants out of currency and organisation entries.
 */
#include "batchfill/formula_tail.h"

#include "batchfill/cell_checks.h"
#include "platform/text.h"

namespace qrv::batchfill {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

std::string TextArg(const TailArg<std::string>& arg, long sheet) {
    return arg.cell ? CellRef(*arg.cell, sheet) : Quoted(arg.constant);
}

std::string NumberArg(const TailArg<long>& arg, long sheet) {
    return arg.cell ? CellRef(*arg.cell, sheet) : std::to_string(arg.constant);
}

}  // namespace

std::string FormulaTail(const TailInput& in, const std::string& type_code) {
    const long sheet = in.sheet_index;
    // When a type cell is given, it replaces the type code, and the code passed in is not used.
    std::string tail = in.type_cell ? CellRef(*in.type_cell, sheet) : Quoted(type_code);
    tail += "," + TextArg(in.currency, sheet);
    tail += "," + NumberArg(in.year, sheet);
    tail += "," + NumberArg(in.start_period, sheet);
    tail += "," + NumberArg(in.end_period, sheet);
    tail += "," + TextArg(in.source, sheet);
    return tail + ")";
}

std::string CurrencyCode(const std::string& entry) {
    const std::size_t blank = entry.find(' ');
    if (blank == std::string::npos) return "";
    // The blank itself is taken and then trimmed off: "usd dollar" gives "USD".
    return text::UCase(text::Trim(entry.substr(0, blank + 1)));
}

std::string OrganisationCode(const std::string& entry) {
    // Without a blank, find gives npos and substr keeps the whole text.
    return text::Trim(entry.substr(0, entry.find(' ')));
}

}  // namespace qrv::batchfill
