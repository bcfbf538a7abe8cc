// Arguments 2 to 7 of a fill formula: data type, currency, year, start
// period, end period and source (account set or organisation). Each is a
// constant from the dialog or, when the user ticked the cell box beside it,
// a reference to a cell of the report (REF("D1",1)).
#pragma once

#include <optional>
#include <string>

namespace qrv::batchfill {

// One argument: the cell typed into its box when that box is ticked, else
// the constant.
template <class T>
struct TailArg {
    std::optional<std::string> cell;  // as typed, not trimmed
    T constant{};
};

struct TailInput {
    long sheet_index = 1;
    std::optional<std::string> type_cell;  // the data type from a cell
    TailArg<std::string> currency;         // a currency code, "" for all currencies
    TailArg<long> year;                    // absolute, or 0 / -1 / -2 / -3 relative
    TailArg<long> start_period;
    TailArg<long> end_period;
    TailArg<std::string> source;  // account-set name or organisation code, "" current
};

// `"Y","",0,0,0,"")` for the type code Y and the defaults: argument 2, then
// arguments 3 to 7 each after a comma, and the closing parenthesis.
std::string FormulaTail(const TailInput& input, const std::string& type_code);

// The currency constant of a currency entry ("RMB  人民币"): the text up to
// its first blank, trimmed and upper-cased; "" for an entry without a blank.
std::string CurrencyCode(const std::string& entry);

// The organisation constant of an organisation entry ("01  总部"): the text
// up to its first blank, trimmed, case kept; the whole text without a blank.
std::string OrganisationCode(const std::string& entry);

}  // namespace qrv::batchfill
