/*
 * Builds the first argument of a fill formula from the pieces in FuncArgParts, in the shape each
 * FuncArgForm names, and decides how the formula takes it. The plain forms give a code text that
 * the formula quotes. The other forms join cell references and quoted literals with & so that the
 * report assembles the same kind of text when it evaluates them.
 */
#include "batchfill/func_arg.h"

namespace qrv::batchfill {
namespace {

// Wraps the text in double quotes so the formula reads it as a string literal.
std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// The LEFT wrapper turns a constant account code into an expression, so the
// whole argument is evaluated; it keeps codes of up to 100 characters.
std::string LeftWrapped(const std::string& acct) { return "LEFT(\"" + acct + "|\",100)"; }

}  // namespace

// Example: kCellAccountItem with acct_cell B3, item_class X and item 001 gives B3&"|X|001".
// kAccountCellClass with acct 1122, class_cell C5 and item 001 gives LEFT("1122|",100)&C5&"|001".
std::string BuildFuncArg(FuncArgForm form, const FuncArgParts& p) {
    switch (form) {
        case FuncArgForm::kAccount:
            return p.acct;
        case FuncArgForm::kAccountItem:
            return p.acct + "|" + p.item_class + "|" + p.item;
        case FuncArgForm::kCash:
            return p.acct;
        case FuncArgForm::kCellAccount:
            return p.acct_cell;
        case FuncArgForm::kCellAccountItem:
            return p.acct_cell + "&" + Quoted("|" + p.item_class + "|" + p.item);
        case FuncArgForm::kCellAccountCellClass:
            return p.acct_cell + "&\"|\"&" + p.class_cell + "&" + Quoted("|" + p.item);
        case FuncArgForm::kCellAccountCellItem:
            return p.acct_cell + "&" + Quoted("|" + p.item_class + "|") + "&" + p.item_cell;
        case FuncArgForm::kAllCells:
            return p.acct_cell + "&\"|\"&" + p.class_cell + "&\"|\"&" + p.item_cell;
        case FuncArgForm::kAccountCellClass:
            return LeftWrapped(p.acct) + "&" + p.class_cell + "&" + Quoted("|" + p.item);
        case FuncArgForm::kAccountCellItem:
            return LeftWrapped(p.acct) + "&" + Quoted(p.item_class + "|") + "&" + p.item_cell;
        case FuncArgForm::kAccountCellItemCellClass:
            return LeftWrapped(p.acct) + "&" + p.class_cell + "&\"|\"&" + p.item_cell;
    }
    // Reached only for a value outside the listed forms.
    return "";
}

// The first three forms are plain texts; every later form joins pieces with & and must reach the
// formula unquoted.
bool IsExpressionForm(FuncArgForm form) {
    return form != FuncArgForm::kAccount && form != FuncArgForm::kAccountItem &&
           form != FuncArgForm::kCash;
}

// Example: the plain code 1001 becomes "1001" with its quotes, while B3&"|X|001" passes through as
// it is.
std::string FormulaArgument(const std::string& func_arg, bool expression) {
    return expression ? func_arg : Quoted(func_arg);
}

}  // namespace qrv::batchfill
