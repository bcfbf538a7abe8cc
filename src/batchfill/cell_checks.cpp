/*
 * Checks a typed cell text in two ways: by its shape alone in IsCellName, then against the sheet
 * through ParseCellName in IsCellInSheet. CellRef turns the untrimmed text into a REF call.
 */
#include "batchfill/cell_checks.h"

#include <algorithm>

#include "analysis/cell_names.h"
#include "platform/text.h"

namespace qrv::batchfill {
namespace {

constexpr std::size_t kMaxLetters = 2;
constexpr std::size_t kMaxDigits = 5;

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool IsCellName(std::string_view text) {
    const std::string name = text::UCase(text::Trim(text));
    std::size_t letters = 0;
    while (letters < name.size() && IsUpperLetter(name[letters])) ++letters;
    std::size_t digits = 0;
    while (letters + digits < name.size() && text::IsAsciiDigit(name[letters + digits])) ++digits;
    // Both counts together must cover the whole text: "B3C" has 1 letter and 1 digit, leaving C
    // unread, so it fails.
    return letters + digits == name.size() && letters >= 1 && letters <= kMaxLetters &&
           digits >= 1 && digits <= kMaxDigits;
}

bool IsCellInSheet(const Sheet& sheet, std::string_view text) {
    const std::string name = text::UCase(text::Trim(text));
    // A text without any digit is refused before the sheet is asked.
    if (std::none_of(name.begin(), name.end(), text::IsAsciiDigit)) return false;
    long row = 0, col = 0;
    return analysis::ParseCellName(sheet, name, row, col);
}

bool IsValidCell(const Sheet& sheet, std::string_view text) {
    return IsCellName(text) && IsCellInSheet(sheet, text);
}

std::string CellRef(const std::string& typed, long sheet_index) {
    return "REF(\"" + typed + "\"," + std::to_string(sheet_index) + ")";
}

}  // namespace qrv::batchfill
