// The data types a batch fill can fetch: one table for the account
// functions (ACCT, ACCTGROUP) and one for the cash-flow function ACCTCASH.
// Each type has the code written into the formula (never translated) and a
// caption shown in the dialog's grid and written as the column title
// (translated when shown).
#pragma once

#include <span>
#include <string>

namespace qrv::batchfill {

struct DataType {
    const char* code;
    const char* caption;
};

// The grid row of the first data type; row 1 holds the column titles.
inline constexpr int kFirstTypeRow = 2;
// The code ticked when a table is built, in both tables.
inline constexpr const char* kDefaultTypeCode = "Y";
inline constexpr const char* kCashFunction = "ACCTCASH";

// The 36 types of the account functions, in grid order.
std::span<const DataType> MainDataTypes();
// The 3 types of ACCTCASH, in grid order.
std::span<const DataType> CashDataTypes();
// The table of the report function: the cash-flow table for exactly
// "ACCTCASH", the main table for any other text.
std::span<const DataType> DataTypesFor(const std::string& function);

// The grid row of `code` in the table of `function`; 0 when the table has no
// such code (codes compare exactly).
int DataTypeRow(const std::string& function, const std::string& code);

}  // namespace qrv::batchfill
