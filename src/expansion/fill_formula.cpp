/*
 * Splits a fill formula such as =ACCT("1122|客户|01",...,"分公司账套") into its function name, its first
 * argument, that argument's account and item parts, and its last argument. It does this with fixed
 * offsets around the first "(", the first comma after it, and the last comma and ")". It also
 * finds where a code stands in a formula, without regard to case.
 */
#include "expansion/fill_formula.h"

#include "platform/text.h"

namespace qrv::expansion {
namespace {

// The text between index `from` and `to` (exclusive), or "" when empty or
// reversed.
std::string Between(const std::string& s, std::size_t from, std::size_t to) {
    return from < to && to <= s.size() ? s.substr(from, to - from) : "";
}

}  // namespace

FillFormulaParts ReadFillFormula(const std::string& f) {
    FillFormulaParts parts;
    const std::size_t open = f.find('(');
    if (open == std::string::npos) return parts;
    // Starting at 1 skips the leading "=".
    parts.function = text::UCase(text::Trim(Between(f, 1, open)));
    const std::size_t comma = f.find(',', open);
    // The offsets +2 and -1 drop the quote after "(" and the quote before the comma, so the first
    // argument reads 1122|客户|01.
    if (comma != std::string::npos) parts.first = Between(f, open + 2, comma - 1);
    const std::size_t bar = parts.first.find('|');
    // With no "|", bar is npos and the whole argument becomes the account.
    parts.account = parts.first.substr(0, bar);
    if (bar != std::string::npos) parts.item = parts.first.substr(bar);
    const std::size_t last_comma = f.rfind(',');
    const std::size_t last_close = f.rfind(')');
    if (last_comma != std::string::npos && last_close != std::string::npos && last_close > 0)
        parts.source = Between(f, last_comma + 2, last_close - 1);
    return parts;
}

std::size_t CodePosition(const std::string& formula, const std::string& code) {
    if (code.empty()) return std::string::npos;
    return text::UCase(formula).find(text::UCase(code));
}

std::size_t ItemCodePosition(const std::string& formula, const std::string& code) {
    const std::size_t open = formula.find('(');
    const std::size_t comma = open == std::string::npos ? open : formula.find(',', open);
    if (comma != std::string::npos) {
        const std::string upper = text::UCase(formula.substr(0, comma));
        // Searching only up to the first comma after "(" keeps the last "|" inside the first
        // argument. A plain search for code "11" in =ACCT("1122|客户|11",...) would stop inside
        // "1122" instead.
        const std::size_t bar = upper.rfind('|');
        if (bar != std::string::npos && bar > open &&
            upper.compare(bar + 1, code.size(), text::UCase(code)) == 0)
            return bar + 1;
    }
    return CodePosition(formula, code);
}

}  // namespace qrv::expansion
