// Finds the A1 references in a formula text, as spans over the text, so that
// a reference can be replaced without touching anything around it. Text in
// string literals ("B3" in REF("B3",1)) is never a reference.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qrv::sheet {

// One end of a reference. For a whole-column range only the column is set
// (row 0); for a whole-row range only the row (col 0).
struct RefEnd {
    std::int64_t row = 0;
    std::int64_t col = 0;
    bool abs_row = false;
    bool abs_col = false;
    bool operator==(const RefEnd&) const = default;
};

enum class RefKind : std::uint8_t { Cell, Area, Columns, Rows };

struct RefSpan {
    std::size_t offset = 0;  // bytes into the text, prefix included
    std::size_t length = 0;
    std::size_t prefix_length = 0;  // bytes of the sheet prefix ("Sheet2!"), 0 without one
    std::string sheet;              // sheet name without quotes; empty: the formula's own sheet
    bool qualified = false;         // written with a sheet prefix
    bool external = false;          // names another workbook ([1]Sheet!A1) or a sheet range
    RefKind kind = RefKind::Cell;
    RefEnd first;
    RefEnd last;  // equals first for a Cell
};

// The references of `formula` (with or without its leading "="), in order.
std::vector<RefSpan> FindReferences(std::string_view formula);

// "Sheet1!" or "'My Sheet'!": the prefix that names `sheet` in a formula.
std::string SheetPrefix(std::string_view sheet);

}  // namespace qrv::sheet
