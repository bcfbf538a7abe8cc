// The workbook part: the list of sheets, the defined names (workbook or
// sheet level, hidden or not) and the calculation settings; its other
// elements are kept as RawElement.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sheet/workbook.h"

namespace qrv::sheet {

struct SheetEntry {
    std::string name;
    std::string relationship_id;
    std::string state;  // "", "hidden", "veryHidden"
};

// Reads the part: returns its sheets in order; fills book.names and
// book.raw_workbook_elements. Raises qrv::Error (errnum::kBadWorkbook) for
// malformed XML, a sheet without a usable name, or a defined name that is
// malformed, repeated, too long or scoped to a sheet that does not exist.
std::vector<SheetEntry> ReadWorkbookPart(std::string_view bytes, std::string_view part,
                                         Workbook& book);

// The part for `book`, sheet i pointing at relationship `sheet_ids[i]`. It
// asks the spreadsheet that opens it to recalculate every formula.
std::string WriteWorkbookPart(const Workbook& book, const std::vector<std::string>& sheet_ids);

}  // namespace qrv::sheet
