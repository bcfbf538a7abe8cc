// The expansion of a batch-filled account, cash-flow item or accounting item
// into its sub-levels: one new line per sub-level directly after the item,
// with the sub-level's code and indented name, copies of the item's other
// code and name cells, and copies of the item's formulas that fetch the
// sub-level instead. An earlier expansion of the same item is removed first,
// so expanding again replaces it.
#pragma once

#include <string>
#include <vector>

#include "expansion/block_lines.h"
#include "expansion/expandable_check.h"
#include "platform/recordset.h"
#include "platform/spreadsheet.h"

namespace qrv::expansion {

// One line an expansion added.
struct SubLevel {
    std::string code;
    bool detail = true;  // no lower levels
};

class ItemExpansion {
  public:
    // The item in cell (row, col) of `sheet`, in the code line that a check
    // answering True left in `positions`. `login_props` is the login's
    // PropsString; a formula naming another account set fetches with that
    // set's PropsString.
    ItemExpansion(Sheet& sheet, const HeaderPositions& positions, long row, long col,
                  std::string login_props);

    // Finds the block's header above (left of) the item and reads the item's
    // first data formula. False when the item has no header: it is then not
    // an item of a filled block.
    bool Locate();

    // Removes the lines an earlier expansion of the item left: the lines
    // directly after it, within its block, whose codes are its sub-levels (at
    // any depth) of the same account or item. Returns how many. REQUIRES:
    // Locate() returned true.
    long Collapse();

    // Collapse, then one new line per sub-level, in the servers' order.
    // Returns the sub-levels added. Raises qrv::Error when the servers fail or
    // the formula's function has no sub-levels. REQUIRES: Locate() returned
    // true.
    std::vector<SubLevel> Expand();

    // The item's line and its code position (a row and a column when down).
    long Line() const { return line_; }
    long CodePosition() const { return position_; }
    bool Across() const { return lines_.Across(); }

  private:
    bool IsEarlierExpansion(long line) const;
    std::vector<SubLevel> WriteSubLevels(Recordset& records);
    Recordset FetchSubLevels(const std::string& props);
    std::string Props() const;

    BlockLines lines_;
    bool item_case_;
    long line_, position_;
    std::string code_;
    std::string login_props_;
    long header_ = 0;
    bool items_present_ = false;
    long data_ = 0;  // the first data position
    std::string function_, source_, item_part_, account_part_;
};

}  // namespace qrv::expansion
