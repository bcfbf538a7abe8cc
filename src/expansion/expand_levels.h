// The expansion of an item through several levels: the item into its
// sub-levels, then each new sub-level that has lower levels into its own, so
// that the block shows the hierarchy under the item down to a chosen depth.
// Only the item is in the fill's record; its sub-levels are expanded on their
// own lines, which lie in the same code line and under the same header.
#pragma once

#include <cstddef>
#include <string>

#include "expansion/expandable_check.h"
#include "platform/spreadsheet.h"

namespace qrv::expansion {

// Expands the item in cell (row, col) of `sheet`, in the code line that a
// check answering True left in `positions`, `levels` levels deep (1: its
// sub-levels only; levels <= 0: down to the last level), each sub-level's
// lines directly after it. An earlier expansion of the item, at any depth, is
// replaced. Returns the number of lines written; 0 also when the item has no
// header (then it is no item of a filled block and nothing changes). Raises
// qrv::Error as ItemExpansion::Expand does; the lines written before the
// failure stay.
std::size_t ExpandLevels(Sheet& sheet, const HeaderPositions& positions, long row, long col,
                         const std::string& login_props, long levels);

}  // namespace qrv::expansion
