// Moves the cell references of a formula by a number of columns, so that a
// formula copied into another column refers to its own column (=SUM(C2:C8)
// moved one column right reads =SUM(D2:D8)). References are found by the
// engine's lexer: text in string literals (REF("B3",1)) and function names
// are never touched, and whatever lies around a reference keeps its spelling.
#pragma once

#include <string>

namespace qrv::analysis {

// Every reference of `text` (cells, areas, whole columns; absolute or not;
// on this sheet or another of the workbook) moved `shift` columns (negative:
// to the left). A reference moved before column A or past the last column
// becomes #REF!. Whole-row ranges and references to other workbooks stay.
std::string ShiftColumnLetters(const std::string& text, long shift);

// The formula moved as a copied total: a formula without "(" is shifted
// whole; one with "(" is shifted only when it calls SUM (any case, outside
// strings), so report-function formulas are never shifted.
std::string ShiftFormulaColumns(const std::string& formula, long shift);

}  // namespace qrv::analysis
