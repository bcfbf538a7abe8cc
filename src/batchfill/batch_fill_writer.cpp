#include "batchfill/batch_fill_writer.h"

#include <algorithm>

#include "batchfill/func_arg.h"
#include "forms/progress.h"
#include "platform/text.h"
#include "sheet/limits.h"

namespace qrv::batchfill {
namespace {

// Room the sheet keeps beyond the last data-type line.
constexpr long kSpareLines = 4;

// Writes cells by position along the header line and by line: position p
// of line i is (R + i, C + p) down and (R + p, C + i) across.
class LineWriter {
  public:
    // Holds references only, so it must not outlive the sheet or the layout.
    LineWriter(Sheet& sheet, const FillLayout& layout) : sheet_(sheet), layout_(layout) {}

    std::unique_ptr<Range> At(long line, long position) {
        return layout_.across ? sheet_.Cells(layout_.row + position, layout_.col + line)
                              : sheet_.Cells(layout_.row + line, layout_.col + position);
    }

  private:
    Sheet& sheet_;
    const FillLayout& layout_;
};

void Align(Range& cell, const char* horizontal) {
    cell.SetHorizontalAlignment(horizontal);
    cell.SetVerticalAlignment("Center");
}

// A code that reads as a number is written with an apostrophe, so that the
// cell keeps it as text.
std::string CodeText(const std::string& code) { return text::IsNumeric(code) ? "'" + code : code; }

// The name behind `level` indents; down the sheet with an apostrophe in
// front so that the blanks stay part of the text.
std::string NameText(const FillLayout& layout, long level, const std::string& name) {
    std::string indented = text::Repeat(" ", layout.indent * level) + name;
    return layout.across ? indented : "'" + indented;
}

void Append(std::string& list, const std::string& code) {
    if (!list.empty()) list += "*";
    list += code;
}

}  // namespace

long GetRowTagValue(const std::string& tag, long k) {
    std::size_t start = 0;
    // Skips k commas and reads up to the next one, or to the end when npos is passed as the
    // length. A missing part or a text that is not a whole number gives 0; for "3,2,1", k = 1
    // reads "2".
    for (long i = 0; i < k; ++i) {
        start = tag.find(',', start);
        if (start == std::string::npos) return 0;
        ++start;
    }
    const std::size_t end = tag.find(',', start);
    auto value = text::ParseNumber(tag.substr(start, end == std::string::npos ? end : end - start));
    auto whole = value ? text::ToLong(*value) : std::nullopt;
    return whole.value_or(0);
}

bool HasItemColumns(const FillLayout& layout, const std::vector<FillRow>& rows) {
    if (!layout.item_header) return false;
    for (const FillRow& row : rows)
        if (!row.item_code.empty()) return true;
    return false;
}

std::pair<long, long> FillLastCell(const FillLayout& layout, const std::vector<FillRow>& rows) {
    const long lines = static_cast<long>(rows.size());
    // The last position is off plus the type count. Down from (1, 1) with 2 rows, no items and 3
    // types, this gives (3, 5).
    const long positions =
        (HasItemColumns(layout, rows) ? 3 : 1) + static_cast<long>(layout.types.size());
    if (layout.across) return {layout.row + positions, layout.col + lines};
    return {layout.row + lines, layout.col + positions};
}

std::string WriteBatchFill(Sheet& sheet, const FillLayout& layout,
                           const std::vector<FillRow>& rows) {
    const bool item_cols = HasItemColumns(layout, rows);
    const long off = item_cols ? 3 : 1;
    // The record starts with the expand flag and the direction: 1 for down, 2 for across.
    std::string record = std::string(layout.expand ? "1" : "0") + (layout.across ? ",2" : ",1");

    // The sheet grows once per dimension, never shrinks.
    const long lines = static_cast<long>(rows.size());
    // Growth counts the data types plus kSpareLines rather than the code, name and item positions,
    // and is capped at the sheet's limits.
    const long positions = static_cast<long>(layout.types.size()) + kSpareLines;
    const long need_rows = std::min<long>(
        layout.across ? layout.row + positions : layout.row + lines, sheet::kMaxRows);
    const long need_cols = std::min<long>(
        layout.across ? layout.col + lines : layout.col + positions, sheet::kMaxCols);
    if (layout.across) {
        // Each call passes the current size of the other dimension, so the second call keeps what
        // the first one set.
        if (sheet.MaxCol() < need_cols) sheet.SetMaxRowCol(sheet.MaxRow(), need_cols);
        if (sheet.MaxRow() < need_rows) sheet.SetMaxRowCol(need_rows, sheet.MaxCol());
    } else {
        if (sheet.MaxRow() < need_rows) sheet.SetMaxRowCol(need_rows, sheet.MaxCol());
        if (sheet.MaxCol() < need_cols) sheet.SetMaxRowCol(sheet.MaxRow(), need_cols);
    }
    // The code line is the row holding position 0 across, or the column holding it down.
    record += "," + std::to_string(layout.across ? layout.row : layout.col);

    LineWriter at(sheet, layout);
    for (long p = 0; p < 2; ++p) {
        auto cell = at.At(0, p);
        if (layout.acct_header) cell->SetCellValue(Variant(layout.headers[p]));
        Align(*cell, "Center");
    }
    if (item_cols) {
        for (long p = 2; p < 4; ++p) {
            auto cell = at.At(0, p);
            cell->SetCellValue(Variant(layout.headers[p]));
            Align(*cell, "Center");
        }
        // The item code line lies two positions after the code line; 0 in the record means there
        // are no item columns.
        record += "," + std::to_string((layout.across ? layout.row : layout.col) + 2);
    } else {
        record += ",0";
    }
    for (std::size_t t = 0; t < layout.types.size(); ++t) {
        auto cell = at.At(0, off + 1 + static_cast<long>(t));
        cell->SetCellValue(Variant(layout.types[t].caption));
        Align(*cell, "Center");
    }

    std::string acct_codes, item_codes;
    const std::string head = "=" + layout.function + "(";
    const auto line_count = static_cast<std::int64_t>(rows.size());
    ReportProgress(0, line_count);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FillRow& row = rows[i];
        const long line = static_cast<long>(i) + 1;
        const long kind = GetRowTagValue(row.tag, 0);
        auto code = at.At(line, 0);
        if (!row.acct_name.empty()) {
            if (layout.acct_header) code->SetCellValue(Variant(CodeText(row.code)));
            // Only accounts that have a name enter the record's expandable list, and only when
            // kind is 1 or 3.
            if (kind == 1 || kind == 3) Append(acct_codes, row.code);
        } else if (layout.acct_header) {
            // A row without a name takes its account from a cell, so its code is written as a
            // formula referring to that cell.
            code->SetFormula("=" + row.code);
        }
        Align(*code, "Left");
        auto name = at.At(line, 1);
        if (layout.acct_header)
            name->SetCellValue(
                Variant(NameText(layout, GetRowTagValue(row.tag, 1), row.acct_name)));
        Align(*name, "Left");
        if (item_cols) {
            auto item_code = at.At(line, 2);
            // The cell gets the upper-cased item code, while the record's list gets the code as
            // given.
            const std::string upper = text::UCase(row.item_code);
            if (row.item_from_cell)
                item_code->SetFormula("=" + upper);
            else
                item_code->SetCellValue(Variant(CodeText(upper)));
            Align(*item_code, "Left");
            auto item_name = at.At(line, 3);
            item_name->SetCellValue(
                Variant(NameText(layout, GetRowTagValue(row.tag, 2), row.item_name)));
            Align(*item_name, "Left");
            if (kind == 2 || kind == 3) Append(item_codes, row.item_code);
        }
        // Each formula is "=FUNCTION(", then argument 1, a comma, and the type's tail, which
        // carries arguments 2 to 7 and the closing parenthesis.
        const std::string arg = head + FormulaArgument(row.func_arg, row.expression) + ",";
        for (std::size_t t = 0; t < layout.types.size(); ++t) {
            auto cell = at.At(line, off + 1 + static_cast<long>(t));
            cell->SetFormula(arg + layout.types[t].tail);
            cell->SetHorizontalAlignment("Right");
        }
        ReportProgress(line, line_count);
    }
    // For example "0,1,1,3,1001*1002," means no expand, down, code column 1, item code column 3,
    // two expandable accounts and no expandable items.
    return record + "," + acct_codes + "," + item_codes;
}

}  // namespace qrv::batchfill
