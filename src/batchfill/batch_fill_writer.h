// Writes a batch fill into a sheet: the header line at the start cell, then
// one line per generated row (down: one sheet row each; across: one sheet
// column each) with the account code and indented name, the item code and
// name when the fill has items, and one report formula per data type. It
// returns the fill record that the sheet keeps, so that the filled items can
// be expanded later.
#pragma once

#include <string>
#include <vector>

#include "platform/spreadsheet.h"

namespace qrv::batchfill {

// One row of the generated-item list.
struct FillRow {
    std::string code;       // account or cash-flow item code; a cell reference when acct_name is ""
    std::string acct_name;  // name or path name; "" when the account comes from a cell
    std::string item_code;  // "" in rows without an item; a cell reference when item_from_cell
    std::string item_name;
    std::string func_arg;     // argument 1 of the formulas
    bool expression = false;  // func_arg is an expression, written unquoted
    bool item_from_cell = false;
    std::string tag;  // "mask,acctLevel[,itemLevel]"
};

struct FillType {
    std::string code;
    std::string caption;  // the column (or row) title, translated
    std::string tail;     // FormulaTail of the code
};

struct FillLayout {
    long row = 1, col = 1;  // the start cell
    bool across = false;
    long indent = 0;  // blanks per level in front of names
    bool acct_header = true;
    bool item_header = true;
    bool expand = false;
    std::string function;  // ACCT, ACCTCASH or ACCTGROUP
    std::vector<FillType> types;
    // The translated header texts: account code, account name, item code,
    // item name.
    std::string headers[4];
};

// The k-th comma-separated number of a row tag: 0 the expansion kind (1
// account expandable, 2 item expandable, 3 both), 1 the account level, 2 the
// item level. A missing part or a text that is not a number gives 0.
long GetRowTagValue(const std::string& tag, long k);

// Whether the rows have an item column pair (some row has an item code and
// the item header is wanted).
bool HasItemColumns(const FillLayout& layout, const std::vector<FillRow>& rows);

// The last row and column the fill writes to.
std::pair<long, long> FillLastCell(const FillLayout& layout, const std::vector<FillRow>& rows);

// Grows the sheet where it is too small (to a few lines beyond the last data
// type, within the sheet's limits) and writes the fill; returns the fill
// record: expand, direction, code line, item code line, the expandable
// account codes and the expandable item codes, joined by ",".
std::string WriteBatchFill(Sheet& sheet, const FillLayout& layout,
                           const std::vector<FillRow>& rows);

}  // namespace qrv::batchfill
