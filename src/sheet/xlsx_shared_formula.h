// Shared formulas: a file stores one formula for a block of cells, written
// for its first cell; every other cell gets its own text here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace qrv::sheet {

// `text` as it reads `rows` rows and `cols` columns away from the cell it
// was written for: relative row and column parts move by that much, "$"
// parts stay; a reference moved off the sheet becomes #REF!. References to
// other workbooks and everything that is not a reference keep their text.
std::string ShiftFormula(std::string_view text, std::int64_t rows, std::int64_t cols);

}  // namespace qrv::sheet
