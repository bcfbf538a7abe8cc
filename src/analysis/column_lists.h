// The column lists typed into the analysis dialog: "1,3,5", "B-D",
// "1,3,4-8,9,10-12". Items are separated by ","; an item is a column number,
// one or two column letters (either case), or a range m-n of two of them.
// A text that begins with a digit is read as numbers only, so in "1,B" the
// second item is refused.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_state.h"
#include "platform/message_service.h"
#include "platform/spreadsheet.h"

namespace qrv::analysis {

struct ColumnListResult {
    enum class Fault { None, NotANumber, OutOfRange };
    std::vector<long> columns;  // in the order typed, ranges expanded
    Fault fault = Fault::None;
    // The number of the refused item within the list, ranges counted by the
    // columns they expand to.
    long item = 0;
};

// Reads one list against a sheet of `max_col` columns. A number is rounded
// to a whole one (half to even) and must lie in 1..max_col. A range needs two
// whole numbers (or letters) no further than the last column a sheet can have
// and is refused as not a number otherwise (3-, 1-3-5, 1-99999999); it is
// expanded, and its first column outside 1..max_col is refused as out of
// range, numbered by its place in the expanded list (5-8 on 5 columns: item
// 2); m-n with m > n gives no column. An empty text gives one empty item,
// which is not a number.
ColumnListResult ParseColumnList(const std::string& text, long max_col);

// Reads the fixed-column box (txtCol(0)) and then the analysis-column box
// (txtCol(1)) against the sheet's current column count, into FixedCols and
// AnaCols of `state` (appended to what they hold). An empty fixed box means no
// fixed columns; an analysis box of blanks only is refused with
// "请指定分析范围！". The analysis columns are sorted and repeats dropped.
// On the first fault shows its message through `messages` ("输入的第" n "个列值不是有效数字！" or
// "输入的第" n "个列值超出范围！") and returns False.
bool ParseColumnLists(const Sheet& sheet, const std::string& fixed_text,
                      const std::string& ana_text, AnalysisState& state, MessageService& messages);

}  // namespace qrv::analysis
