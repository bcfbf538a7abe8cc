#include "analysis/report_calls.h"

#include <array>

#include "platform/text.h"

namespace qrv::analysis {
namespace {

constexpr std::array<std::string_view, 3> kReportFunctions = {"ACCT", "ACCTCASH", "ACCTGROUP"};

bool IsNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
           c == '.' || static_cast<unsigned char>(c) >= 0x80;
}

// The position after the literal that opens at `i` with `quote` ("text" or
// 'sheet name'); a doubled quote stands for one and does not end it.
std::size_t SkipQuoted(std::string_view s, std::size_t i, char quote) {
    for (++i; i < s.size(); ++i) {
        if (s[i] != quote) continue;
        if (i + 1 < s.size() && s[i + 1] == quote) {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

bool IsReportFunction(std::string_view name) {
    std::string upper = text::UCase(name);
    for (auto f : kReportFunctions)
        if (upper == f) return true;
    return false;
}

// Reads the arguments of a call whose "(" is at `open`; returns the position
// after its ")" or 0 when the call is not closed.
std::size_t ReadArguments(std::string_view s, std::size_t open, std::vector<std::string>& args) {
    int depth = 0;
    std::size_t arg_start = open + 1;
    for (std::size_t i = open + 1; i < s.size();) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            i = SkipQuoted(s, i, c);
            continue;
        }
        if (c == '(' || c == '{') {
            ++depth;
        } else if ((c == ')' || c == '}') && depth > 0) {
            --depth;
        } else if (c == ')' || (c == ',' && depth == 0)) {
            args.emplace_back(s.substr(arg_start, i - arg_start));
            arg_start = i + 1;
            if (c == ')') return i + 1;
        }
        ++i;
    }
    return 0;
}

}  // namespace

std::vector<ReportCall> FindReportCalls(std::string_view s) {
    std::vector<ReportCall> calls;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"' || c == '\'') {
            i = SkipQuoted(s, i, c);
            continue;
        }
        if (!IsNameChar(c)) {
            ++i;
            continue;
        }
        std::size_t name_end = i;
        while (name_end < s.size() && IsNameChar(s[name_end])) ++name_end;
        std::string_view name = s.substr(i, name_end - i);
        ReportCall call;
        if (name_end < s.size() && s[name_end] == '(' && IsReportFunction(name)) {
            std::size_t end = ReadArguments(s, name_end, call.args);
            // An unclosed call holds the rest of the formula, so no call
            // after it is read whole; stopping here also keeps the search
            // from reading the rest again for every name inside it.
            if (end == 0) break;
            call.offset = i;
            call.length = end - i;
            call.name = std::string(name);
            calls.push_back(std::move(call));
            i = end;
            continue;
        }
        i = name_end;
    }
    return calls;
}

bool ContainsOutsideStrings(std::string_view s, std::string_view word) {
    std::size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '"') {
            i = SkipQuoted(s, i, '"');
        } else if (text::EqualsNoCase(s.substr(i, word.size()), word)) {
            return true;
        } else {
            ++i;
        }
    }
    return false;
}

}  // namespace qrv::analysis
