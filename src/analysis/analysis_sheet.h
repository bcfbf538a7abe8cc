// What the three analysis builders share: rewriting the analysed column for
// its period, relabelling its title, and inserting a formatted new column.
// Row 1 of the sheet holds the titles; rows 2 to MaxRow the figures.
#pragma once

#include <string>

#include "analysis/analysis_state.h"
#include "platform/spreadsheet.h"

namespace qrv::analysis {

// The number formats of the analysis columns.
inline constexpr const char* kColumnNumberFormat = "0.00_);[Red](0.00)";
inline constexpr const char* kCellNumberFormat = "###0.00";

// True when the range is one cell that holds a formula.
bool HasFormula(const Range& cell);

// Every cell of column `col` (rows 1 to MaxRow) that holds a formula gets
// its report-function calls set to `periods`.
void RewriteColumnPeriods(Sheet& sheet, long col, const PeriodTriple& periods);

// Appends `note` ("(2001年1-3期)") to the title in row 1 of `col`; a numeric
// title counts as empty.
void RelabelTitle(Sheet& sheet, long col, const std::string& note);

// Gives column `col` the width and formats of column col - offset, then the
// analysis formats (number format, right and centre alignment).
void FormatAnalysisColumn(Sheet& sheet, long col, long offset);

// Inserts a new column at `col`, formats it from column col - offset, writes
// `title` in row 1 and gives it the alignment of the title of `title_model`
// (counted after the insertion).
void InsertAnalysisColumn(Sheet& sheet, long col, long offset, const std::string& title,
                          long title_model);

}  // namespace qrv::analysis
