#include "expansion/expand_levels.h"

#include "expansion/item_expansion.h"

namespace qrv::expansion {

std::size_t ExpandLevels(Sheet& sheet, const HeaderPositions& positions, long row, long col,
                         const std::string& login_props, long levels) {
    ItemExpansion item(sheet, positions, row, col, login_props);
    if (!item.Locate()) return 0;
    const std::vector<SubLevel> added = item.Expand();
    std::size_t lines = added.size();
    if (levels == 1) return lines;
    const long lower = levels <= 0 ? 0 : levels - 1;
    // From the last sub-level to the first: an expansion inserts lines only
    // after its own line, so the lines of the sub-levels before it stay put.
    for (std::size_t i = added.size(); i-- > 0;) {
        if (added[i].detail) continue;
        const long line = item.Line() + 1 + static_cast<long>(i);
        lines +=
            item.Across()
                ? ExpandLevels(sheet, positions, item.CodePosition(), line, login_props, lower)
                : ExpandLevels(sheet, positions, line, item.CodePosition(), login_props, lower);
    }
    return lines;
}

}  // namespace qrv::expansion
