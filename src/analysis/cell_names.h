// Cell names such as "B9" and the small sheet helpers of the analysis and the
// batch fill.
#pragma once

#include <string>
#include <string_view>

#include "platform/spreadsheet.h"

namespace qrv::analysis {

// Reads a cell name: one or two letters (either case) and one to five digits,
// blanks around it ignored ("b9 " gives row 9, column 2; B09 gives row 9).
// Returns True only for a cell inside `sheet`. When the text is no cell name,
// `row` and `col` are left as they were; when it is one outside the sheet,
// they receive the numbers read. Never raises.
bool ParseCellName(const Sheet& sheet, std::string_view text, long& row, long& col);

// "B9" for column 2 and row 9, "AA5" for column 27, "XFD1" for 16384.
// REQUIRES: col >= 1. A row below 1 gives the column letters alone.
std::string CellName(long col, long row);

// The cell's value as text ("" for an empty cell, "12.5" for a number).
std::string GetCellText(Sheet& sheet, long row, long col);

// A new empty column before column `col`; the later columns move right.
void InsertColumnAt(Sheet& sheet, long col);

// True when a cell value is a figure: a number, or a text that reads as one.
bool IsFigure(const Variant& value);

}  // namespace qrv::analysis
