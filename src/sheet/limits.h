// The limits of a worksheet, as the spreadsheets that read our files have them.
#pragma once

#include <cstdint>

namespace qrv::sheet {

constexpr std::int64_t kMaxRows = 1048576;      // 2^20 rows
constexpr std::int64_t kMaxCols = 16384;        // 2^14 columns, A..XFD
constexpr std::int64_t kMaxCellText = 32767;    // characters in one cell
constexpr std::int64_t kMaxSheetName = 31;      // characters in a sheet name
constexpr std::int64_t kMaxFormulaText = 8192;  // characters in a formula
constexpr std::int64_t kMaxDefinedNameText = 8192;

}  // namespace qrv::sheet
