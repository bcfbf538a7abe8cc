/*
 * Converts between column numbers and letters, and between cell or area names and row and column
 * positions. Anything beyond kMaxCols or kMaxRows is rejected.
 */
#include "sheet/a1.h"

#include "sheet/limits.h"

namespace qrv::sheet {

std::string ColumnLetters(std::int64_t col) {
    std::string letters;
    // Bijective base 26: subtracting 1 before each digit maps 27 to 'A' with 1 left, then 1 to
    // 'A', giving "AA". Zero or a negative number gives "".
    for (; col > 0; col = (col - 1) / 26)
        letters.insert(letters.begin(), char('A' + (col - 1) % 26));
    return letters;
}

std::optional<std::int64_t> ColumnNumber(std::string_view letters) {
    // Capping at three letters keeps col at most 18278 before the kMaxCols check.
    if (letters.empty() || letters.size() > 3) return std::nullopt;
    std::int64_t col = 0;
    for (char c : letters) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
        if (c < 'A' || c > 'Z') return std::nullopt;
        col = col * 26 + (c - 'A' + 1);
    }
    if (col > kMaxCols) return std::nullopt;
    return col;
}

std::string CellName(CellPos pos) { return ColumnLetters(pos.col) + std::to_string(pos.row); }

std::string AreaName(const CellArea& area) {
    if (area.first == area.last) return CellName(area.first);
    return CellName(area.first) + ":" + CellName(area.last);
}

std::optional<CellPos> ParseCellName(std::string_view name) {
    std::size_t i = 0;
    while (i < name.size() &&
           ((name[i] >= 'A' && name[i] <= 'Z') || (name[i] >= 'a' && name[i] <= 'z')))
        ++i;
    auto col = ColumnNumber(name.substr(0, i));
    // A row must follow the letters, must not start with '0' (so "A0" and "A01" fail) and may have
    // at most seven digits.
    if (!col || i == name.size() || name[i] == '0' || name.size() - i > 7) return std::nullopt;
    std::int64_t row = 0;
    for (std::size_t j = i; j < name.size(); ++j) {
        if (name[j] < '0' || name[j] > '9') return std::nullopt;
        row = row * 10 + (name[j] - '0');
    }
    if (row > kMaxRows) return std::nullopt;
    return CellPos{row, *col};
}

std::optional<CellArea> ParseAreaName(std::string_view name) {
    std::size_t colon = name.find(':');
    // With no colon, substr(0, npos) takes the whole name. A trailing colon fails because the
    // empty second half has no column. "D4:B2" is kept in that order.
    auto first = ParseCellName(name.substr(0, colon));
    if (!first) return std::nullopt;
    if (colon == std::string_view::npos) return CellArea{*first, *first};
    auto last = ParseCellName(name.substr(colon + 1));
    if (!last) return std::nullopt;
    return CellArea{*first, *last};
}

}  // namespace qrv::sheet
