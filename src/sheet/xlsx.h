// Reading and writing a workbook as an Office Open XML spreadsheet package
// (.xlsx bytes). See README.md for what the model carries and what it passes
// through unchanged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sheet/workbook.h"

namespace qrv::sheet {

// Reads a whole .xlsx package. Raises qrv::Error (errnum::kBadWorkbook) with
// a description of the first problem for anything it cannot read safely: not
// a zip, a truncated or inconsistent archive, an entry that inflates past the
// size caps, unsafe entry names, XML with a document type declaration,
// missing required parts, malformed numbers or cell names, and sheets or
// texts past the limits of limits.h. Never keeps more than the caps of
// zip_reader.h in memory. The caller owns the result.
std::unique_ptr<Workbook> ReadXlsx(const std::uint8_t* data, std::size_t size);

// The names of the package's sheets, in order, read from its workbook part
// alone (the sheets themselves are not read). Raises as ReadXlsx does for a
// package whose workbook part cannot be found or read.
std::vector<std::string> ReadXlsxSheetNames(const std::uint8_t* data, std::size_t size);

// Writes the workbook as .xlsx bytes: the cells, styles in use, defined
// names, merged ranges and formats at their current positions, and the parts
// carried through. The package asks the spreadsheet that opens it to
// recalculate. Raises nothing for a well-formed model.
std::vector<std::uint8_t> WriteXlsx(const Workbook& book);

}  // namespace qrv::sheet
