// A1 cell names: column letters and row numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv::sheet {

struct CellPos {
    std::int64_t row = 0;
    std::int64_t col = 0;
    bool operator==(const CellPos&) const = default;
};

struct CellArea {
    CellPos first;
    CellPos last;
    bool operator==(const CellArea&) const = default;
};

// "A" for 1, "Z" for 26, "AA" for 27, "XFD" for 16384.
std::string ColumnLetters(std::int64_t col);
// The column number of one to three letters (either case), or nullopt when
// the text is not letters or names a column past XFD.
std::optional<std::int64_t> ColumnNumber(std::string_view letters);
// "B9" for (9, 2).
std::string CellName(CellPos pos);
// "B2:D4", or "B2" for a one-cell area.
std::string AreaName(const CellArea& area);
// A cell name without "$" ("B9", "xfd1048576"); nullopt when it is not one
// or lies outside the sheet's limits.
std::optional<CellPos> ParseCellName(std::string_view name);
// "B2:D4" or "B2"; nullopt when malformed.
std::optional<CellArea> ParseAreaName(std::string_view name);

}  // namespace qrv::sheet
