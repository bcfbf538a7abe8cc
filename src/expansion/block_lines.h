// A batch-filled block seen along its lines, whichever way it was laid out:
// down, a line is a sheet row and a position a column; across, a line is a
// column and a position a row. The expansion works on lines and positions
// only, so one code serves both layouts.
#pragma once

#include <memory>
#include <string>

#include "platform/spreadsheet.h"

namespace qrv::expansion {

class BlockLines {
  public:
    BlockLines(Sheet& sheet, bool across) : sheet_(sheet), across_(across) {}

    bool Across() const { return across_; }
    std::unique_ptr<Range> At(long line, long position) const;
    // The cell's value as text ("" for an empty cell).
    std::string Text(long line, long position) const;
    // The cell's formula, or "" when it holds none.
    std::string Formula(long line, long position) const;

    long LastLine() const { return across_ ? sheet_.MaxCol() : sheet_.MaxRow(); }
    long LastPosition() const { return across_ ? sheet_.MaxRow() : sheet_.MaxCol(); }

    // `count` new empty lines before `line` in one insert (the sheet grows by
    // them), each with the formats of line `format_line`.
    void InsertWithFormatsOf(long line, long count, long format_line);
    void Delete(long line);

  private:
    Sheet& sheet_;
    bool across_;
};

}  // namespace qrv::expansion
