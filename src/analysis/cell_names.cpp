/*
 * Converts between cell names and row and column numbers, and wraps the few sheet calls the
 * analysis needs: reading a cell's text, inserting a column and telling figures from other values.
 */
#include "analysis/cell_names.h"

#include "platform/text.h"
#include "sheet/a1.h"

namespace qrv::analysis {
namespace {

// Two letters reach column ZZ and five digits reach row 99999, so std::stol below never sees more
// than five digits.
constexpr long kMaxNameLetters = 2;  // A..ZZ
constexpr long kMaxNameDigits = 5;   // rows up to 99999

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

bool ParseCellName(const Sheet& sheet, std::string_view text, long& row, long& col) {
    std::string name = text::UCase(text::Trim(text));
    std::size_t letters = 0;
    while (letters < name.size() && IsUpperLetter(name[letters])) ++letters;
    std::size_t digits = 0;
    while (letters + digits < name.size() && text::IsAsciiDigit(name[letters + digits])) ++digits;
    // The name must be letters, then digits, then nothing: in "B9X" the scans stop at X, letters +
    // digits is 2 of 3, and the name is refused.
    if (letters + digits != name.size() || letters < 1 ||
        letters > static_cast<std::size_t>(kMaxNameLetters) || digits < 1 ||
        digits > static_cast<std::size_t>(kMaxNameDigits))
        return false;
    col = static_cast<long>(*sheet::ColumnNumber(name.substr(0, letters)));
    row = std::stol(name.substr(letters));
    try {
        return row >= 1 && row <= sheet.MaxRow() && col <= sheet.MaxCol();
    } catch (const std::exception&) {
        return false;
    }
}

std::string CellName(long col, long row) {
    std::string letters = sheet::ColumnLetters(col);
    return row >= 1 ? letters + std::to_string(row) : letters;
}

std::string GetCellText(Sheet& sheet, long row, long col) {
    return sheet.Cells(row, col)->CellValue().ToText();
}

void InsertColumnAt(Sheet& sheet, long col) { sheet.Cells(1, col)->EntireColumn()->Insert("", ""); }

bool IsFigure(const Variant& value) {
    if (value.IsNumeric()) return true;
    return value.IsString() && text::IsNumeric(value.AsString());
}

}  // namespace qrv::analysis
