// Writes a worksheet part from the model: cells at their current positions,
// formulas with their current text, formats, merged ranges, and the
// elements kept as read, each in the order the format prescribes.
#pragma once

#include <string>

#include "sheet/workbook.h"
#include "sheet/xlsx_shared_strings.h"
#include "sheet/xlsx_styles.h"

namespace qrv::sheet {

// Texts of cells go to `strings`, styles in use to `styles`.
std::string WriteSheet(const Workbook& book, int sheet, SharedStringWriter& strings,
                       StyleWriter& styles);

}  // namespace qrv::sheet
