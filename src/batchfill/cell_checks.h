// The checks of the texts typed into the batch-fill dialog's cell boxes, and
// the cell reference a formula makes of such a text.
#pragma once

#include <string>
#include <string_view>

#include "platform/spreadsheet.h"

namespace qrv::batchfill {

// True when the text, trimmed and upper-cased, is one or two letters A-Z
// followed by one to five digits (b3 , AA10, B99999; not ABC1, 1B, B3C,
// B123456, "B 3").
bool IsCellName(std::string_view text);

// True when the text, trimmed and upper-cased, holds a digit and names a cell
// inside `sheet`. Never raises.
bool IsCellInSheet(const Sheet& sheet, std::string_view text);

// IsCellName and IsCellInSheet: a cell text the dialog accepts.
bool IsValidCell(const Sheet& sheet, std::string_view text);

// REF("<text exactly as typed>",<sheet>): how a formula refers to the value of
// a cell of the report, REF("B3",1) for B3 on sheet 1.
std::string CellRef(const std::string& typed, long sheet_index);

}  // namespace qrv::batchfill
