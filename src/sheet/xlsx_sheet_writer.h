// Writes a worksheet part from the model: cells at their current positions,
// formulas with their current text, formats, merged ranges, and the
// elements kept as read, each in the order the format prescribes. The part
// is produced piece by piece, so its whole text never exists at once.
#pragma once

#include <memory>
#include <string_view>

#include "sheet/workbook.h"
#include "sheet/xlsx_shared_strings.h"
#include "sheet/xlsx_styles.h"

namespace qrv::sheet {

class SheetPartWriter {
  public:
    // Texts of cells go to `strings`, styles in use to `styles`, as the cells
    // are written. All must outlive the writer.
    SheetPartWriter(const Workbook& book, int sheet, SharedStringWriter& strings,
                    StyleWriter& styles);
    ~SheetPartWriter();
    SheetPartWriter(const SheetPartWriter&) = delete;
    SheetPartWriter& operator=(const SheetPartWriter&) = delete;

    // The next piece of the part's text, valid until the next call; empty
    // once the part is complete. The first piece holds what comes before the
    // cells; then come the rows, some tens of kilobytes at a time; then the
    // rest. Raises nothing for a well-formed model.
    std::string_view Next();

  private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qrv::sheet
