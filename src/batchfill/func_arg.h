// The first argument of a fill formula: what a generated row fetches for.
// The add operations of the dialog build it in one of eleven forms from where
// the account, the accounting item and the item class come from (the lists or
// sheet cells). Forms 1 to 3 are plain code texts; forms 4 to 11 are
// expressions that the report evaluates to the same kind of text: the code
// alone, or account code, item class and item code joined by "|".
#pragma once

#include <string>

namespace qrv::batchfill {

enum class FuncArgForm {
    kAccount = 1,               // {acct}
    kAccountItem,               // {acct}|{class}|{item}
    kCash,                      // {cash}
    kCellAccount,               // {A}
    kCellAccountItem,           // {A}&"|{class}|{item}"
    kCellAccountCellClass,      // {A}&"|"&{C}&"|{item}"
    kCellAccountCellItem,       // {A}&"|{class}|"&{I}
    kAllCells,                  // {A}&"|"&{C}&"|"&{I}
    kAccountCellClass,          // LEFT("{acct}|",100)&{C}&"|{item}"
    kAccountCellItem,           // LEFT("{acct}|",100)&"{class}|"&{I}
    kAccountCellItemCellClass,  // LEFT("{acct}|",100)&{C}&"|"&{I}
};

// The pieces a form is made of. Codes and the class are texts from the
// lists and the item-class combo; the cells are cell references made by
// CellRef (cell_checks.h) from the dialog's boxes. A form uses only its own
// pieces.
struct FuncArgParts {
    std::string acct;        // account or cash-flow item code
    std::string item;        // accounting-item code
    std::string item_class;  // the class text the combo shows
    std::string acct_cell;   // {A}
    std::string item_cell;   // {I}
    std::string class_cell;  // {C}
};

// The FuncArg text of `form`.
std::string BuildFuncArg(FuncArgForm form, const FuncArgParts& parts);

// True for the forms the formula takes as an expression, unquoted.
bool IsExpressionForm(FuncArgForm form);

// Argument 1 of the formula: the FuncArg unchanged when it is an expression,
// otherwise in double quotes.
std::string FormulaArgument(const std::string& func_arg, bool expression);

}  // namespace qrv::batchfill
