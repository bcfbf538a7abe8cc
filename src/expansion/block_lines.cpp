#include "expansion/block_lines.h"

namespace qrv::expansion {

std::unique_ptr<Range> BlockLines::At(long line, long position) const {
    return across_ ? sheet_.Cells(position, line) : sheet_.Cells(line, position);
}

std::string BlockLines::Text(long line, long position) const {
    const Variant value = At(line, position)->CellValue();
    return value.IsEmpty() || value.IsNull() ? "" : value.ToText();
}

std::string BlockLines::Formula(long line, long position) const {
    auto cell = At(line, position);
    return cell->HasFormula() == Variant(true) ? cell->Formula() : "";
}

void BlockLines::InsertWithFormatsOf(long line, long format_line) {
    auto whole = [&](long l) { return across_ ? At(l, 1)->EntireColumn() : At(l, 1)->EntireRow(); };
    whole(line)->Insert();
    whole(format_line)->Copy();
    whole(line)->PasteSpecial("PasteFormats");
}

void BlockLines::Delete(long line) {
    (across_ ? At(line, 1)->EntireColumn() : At(line, 1)->EntireRow())->Delete();
}

}  // namespace qrv::expansion
