// Whether a cell holds the code of an item that a batch fill recorded as
// expandable, and where the code line of its block lies.
#pragma once

#include "platform/spreadsheet.h"

namespace qrv::expansion {

// After a check that answers True exactly one position is not 0: the column
// (down) or the row (across) of the account codes or of the item codes under
// the mouse.
struct HeaderPositions {
    long AcctCodeCol = 0;
    long ItemCodeCol = 0;
    long AcctCodeRow = 0;
    long ItemCodeRow = 0;
};

// What a user is told when the cell under the mouse holds no expandable item.
inline constexpr const char* kNotExpandableMessage =
    "非展开项目或批量填充时没有设定可以展开下级项目！";

// Reads the fill records of sheet `sheet_index` (the sheet property
// "RptBatchFillCell", records joined by "||") and answers True when cell
// (row, col) lies in a recorded code line and holds one of its expandable
// codes exactly (case included). Sets `positions` (all 0 when False). Never
// raises: anything unreadable counts as no match.
bool CheckExpandable(Spreadsheet& book, long sheet_index, long row, long col,
                     HeaderPositions& positions);

}  // namespace qrv::expansion
