#include "analysis/column_lists.h"

#include <algorithm>
#include <optional>

#include "platform/message_service.h"
#include "platform/text.h"
#include "services/translate.h"
#include "sheet/a1.h"
#include "sheet/limits.h"

namespace qrv::analysis {
namespace {

using Fault = ColumnListResult::Fault;

constexpr std::size_t kMaxLetters = 2;  // A..ZZ, as the list texts name columns
constexpr std::size_t kMaxDigits = 9;   // keeps a whole number inside a Long

std::vector<std::string> Split(const std::string& s, char separator) {
    std::vector<std::string> parts(1);
    for (char c : s) {
        if (c == separator)
            parts.emplace_back();
        else
            parts.back() += c;
    }
    return parts;
}

// The column number of one or two letters (either case); nullopt otherwise.
std::optional<long> LettersNumber(const std::string& s) {
    if (s.size() > kMaxLetters) return std::nullopt;
    auto col = sheet::ColumnNumber(s);
    return col ? std::optional<long>(*col) : std::nullopt;
}

// One end of a range: a whole number, or letters when the list may hold
// them, no further than the sheet's last possible column. Whether the column
// lies in the sheet is checked once the range is expanded.
std::optional<long> RangeEnd(const std::string& part, bool letters) {
    std::string s = text::Trim(part);
    std::optional<long> col;
    if (letters) col = LettersNumber(s);
    if (!col && !s.empty() && s.size() <= kMaxDigits &&
        std::all_of(s.begin(), s.end(), text::IsAsciiDigit))
        col = std::stol(s);
    if (!col || *col > sheet::kMaxCols) return std::nullopt;
    return col;
}

// Reads one item that is not a range into `result`; false on a fault.
bool ReadSingle(const std::string& item, bool letters, long max_col, ColumnListResult& result) {
    long k = static_cast<long>(result.columns.size()) + 1;
    std::optional<double> number;
    if (auto col = letters ? LettersNumber(text::Trim(item)) : std::nullopt)
        number = static_cast<double>(*col);
    else
        number = text::ParseNumber(item);
    if (!number) {
        result.fault = Fault::NotANumber, result.item = k;
        return false;
    }
    auto whole = text::ToLong(*number);
    if (!whole || *whole < 1 || *whole > max_col) {
        result.fault = Fault::OutOfRange, result.item = k;
        return false;
    }
    result.columns.push_back(*whole);
    return true;
}

// Reads a range item m-n into `result`, expanded; false on a fault. The
// first column of the expansion outside the sheet is refused as out of range,
// numbered by its place among the expanded columns.
bool ReadRange(const std::string& item, bool letters, long max_col, ColumnListResult& result) {
    auto ends = Split(item, '-');
    std::optional<long> first, last;
    if (ends.size() == 2) {
        first = RangeEnd(ends[0], letters);
        last = RangeEnd(ends[1], letters);
    }
    if (!first || !last) {
        result.fault = Fault::NotANumber;
        result.item = static_cast<long>(result.columns.size()) + 1;
        return false;
    }
    for (long col = *first; col <= *last; ++col) {
        if (col < 1 || col > max_col) {
            result.fault = Fault::OutOfRange;
            result.item = static_cast<long>(result.columns.size()) + 1;
            return false;
        }
        result.columns.push_back(col);
    }
    return true;
}

bool ShowFault(const ColumnListResult& result, MessageService& messages) {
    if (result.fault == Fault::None) return true;
    const char* tail =
        result.fault == Fault::NotANumber ? "个列值不是有效数字！" : "个列值超出范围！";
    messages.ShowMessage(TransText("输入的第") + std::to_string(result.item) + TransText(tail));
    return false;
}

}  // namespace

ColumnListResult ParseColumnList(const std::string& text, long max_col) {
    ColumnListResult result;
    bool letters = text.empty() || !text::IsAsciiDigit(text[0]);
    for (const auto& item : Split(text, ',')) {
        bool is_range = item.find('-') != std::string::npos;
        bool ok = is_range ? ReadRange(item, letters, max_col, result)
                           : ReadSingle(item, letters, max_col, result);
        if (!ok) break;
    }
    return result;
}

bool ParseColumnLists(const Sheet& sheet, const std::string& fixed_text,
                      const std::string& ana_text, AnalysisState& state, MessageService& messages) {
    if (text::Trim(ana_text).empty()) {
        messages.ShowMessage(TransText("请指定分析范围！"));
        return false;
    }
    long max_col = sheet.MaxCol();
    if (!fixed_text.empty()) {
        auto fixed = ParseColumnList(fixed_text, max_col);
        state.FixedCols.insert(state.FixedCols.end(), fixed.columns.begin(), fixed.columns.end());
        if (!ShowFault(fixed, messages)) return false;
    }
    auto ana = ParseColumnList(ana_text, max_col);
    auto& cols = state.AnaCols;
    cols.insert(cols.end(), ana.columns.begin(), ana.columns.end());
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    return ShowFault(ana, messages);
}

}  // namespace qrv::analysis
