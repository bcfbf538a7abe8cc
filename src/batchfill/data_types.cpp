/*
 * Holds the two data-type tables as constant arrays and hands them out as spans; DataTypeRow finds
 * a code's grid row in the table the function picks.
 */
#include "batchfill/data_types.h"

#include <array>

namespace qrv::batchfill {
namespace {

// The order here is the grid order, so moving an entry moves its row and what DataTypeRow returns
// for it.
constexpr std::array<DataType, 36> kMainTypes = {{
    {"C", "期初余额"},
    {"JC", "借方期初余额"},
    {"DC", "贷方期初余额"},
    {"AC", "期初绝对余额"},
    {"Y", "期末余额"},
    {"JY", "借方期末余额"},
    {"DY", "贷方期末余额"},
    {"AY", "期末绝对余额"},
    {"JF", "借方发生额"},
    {"DF", "贷方发生额"},
    {"JL", "借方本年累计发生额"},
    {"DL", "贷方本年累计发生额"},
    {"SY", "利润表本期实际发生额"},
    {"SL", "利润表本年实际发生额"},
    {"BG", "科目最高预算金额"},
    {"BD", "科目最低预算金额"},
    {"TC", "折合本位币期初余额"},
    {"TJC", "折合本位币借方期初余额"},
    {"TDC", "折合本位币贷方期初余额"},
    {"TAC", "折合本位币期初绝对余额"},
    {"TY", "折合本位币期末余额"},
    {"TJY", "折合本位币借方期末余额"},
    {"TDY", "折合本位币贷方期末余额"},
    {"TAY", "折合本位币期末绝对余额"},
    {"TJF", "折合本位币借方发生额"},
    {"TDF", "折合本位币贷方发生额"},
    {"TJL", "折合本位币借方本年累计发生额"},
    {"TDL", "折合本位币贷方本年累计发生额"},
    {"TSY", "折合本位币利润表本期实际发生额"},
    {"TSL", "折合本位币利润表本年实际发生额"},
    {"QC", "期初结存数量"},
    {"QY", "期末结存数量"},
    {"QJF", "当期收入数量"},
    {"QDF", "当期发出数量"},
    {"QJL", "本年累计收入数量"},
    {"QDL", "本年累计发出数量"},
}};

constexpr std::array<DataType, 3> kCashTypes = {{
    {"Z", "折合本位币金额"},
    {"Y", "原币金额"},
    {"S", "所有货币折合本位币金额总额"},
}};

}  // namespace

std::span<const DataType> MainDataTypes() { return kMainTypes; }

std::span<const DataType> CashDataTypes() { return kCashTypes; }

std::span<const DataType> DataTypesFor(const std::string& function) {
    // Only the exact text ACCTCASH picks the cash table; "acctcash" or any other text gets the
    // main one.
    return function == kCashFunction ? CashDataTypes() : MainDataTypes();
}

int DataTypeRow(const std::string& function, const std::string& code) {
    std::span<const DataType> types = DataTypesFor(function);
    for (std::size_t i = 0; i < types.size(); ++i)
        if (code == types[i].code) return kFirstTypeRow + static_cast<int>(i);
    return 0;
}

}  // namespace qrv::batchfill
