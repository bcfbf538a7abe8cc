// The worksheet part: cells, formulas, column widths, row formats, merged
// ranges and the grid size; every other element is kept as a RawElement.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/workbook.h"

namespace qrv::sheet {

// How much of the dense grid model (rows, cells, column formats) the
// workbook may allocate, summed over its sheets: a file naming a far cell
// is small but makes the model large.
class GridBudget {
  public:
    static constexpr std::uint64_t kMaxBytes = 768ull << 20;
    // Counts `items` more of `item_size` bytes. Raises qrv::Error
    // (errnum::kBadWorkbook) past kMaxBytes.
    void Spend(std::uint64_t items, std::uint64_t item_size);

  private:
    std::uint64_t spent_ = 0;
};

struct SheetInputs {
    const std::vector<std::string>& shared_strings;
    const std::vector<std::uint32_t>& cell_styles;  // file cell format -> model style
    GridBudget& budget;
};

// Reads the worksheet `bytes` into `book.sheets[sheet]`, parsing them in
// place (they are changed). Raises qrv::Error (errnum::kBadWorkbook) naming
// `part` for malformed XML, cell names, numbers and indexes, and for a sheet
// or text past the limits.
void ReadSheet(std::string& bytes, std::string_view part, const SheetInputs& inputs, Workbook& book,
               int sheet);

}  // namespace qrv::sheet
