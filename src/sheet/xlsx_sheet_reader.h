// The worksheet part: cells, formulas, column widths, row formats, merged
// ranges and the grid size; every other element is kept as a RawElement.
// The part is parsed as it is inflated, piece by piece, so its text never
// has to be held whole.
#pragma once

#include <cstdint>
#include <memory>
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
    const std::vector<std::uint32_t>& cell_styles;  // file cell format -> model style
    GridBudget& budget;
};

// Reads a worksheet part into `book.sheets[sheet]` from the pieces of its
// text handed to Feed in order, then Finish. Both raise qrv::Error
// (errnum::kBadWorkbook) naming `part` for malformed XML, cell names,
// numbers and indexes, and for a sheet or text past the limits; the sheet
// is then partly read and should be dropped with its workbook. Cells that
// name a shared string hold its index until ResolveSharedStrings, so that
// the shared strings can be read meanwhile.
class SheetPartReader {
  public:
    SheetPartReader(std::string part, const SheetInputs& inputs, Workbook& book, int sheet);
    ~SheetPartReader();
    SheetPartReader(const SheetPartReader&) = delete;
    SheetPartReader& operator=(const SheetPartReader&) = delete;

    void Feed(std::string_view piece);
    void Finish();

  private:
    class Handler;
    std::unique_ptr<Handler> handler_;
};

// Gives the cells of a sheet read by SheetPartReader their shared strings,
// the `count` texts appended to the workbook's pool from id `first` on.
// Raises qrv::Error (errnum::kBadWorkbook) for an index past them.
void ResolveSharedStrings(Worksheet& sheet, std::uint32_t first, std::uint32_t count);

}  // namespace qrv::sheet
