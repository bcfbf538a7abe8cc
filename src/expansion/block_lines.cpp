/*
 * Maps a line and a position to sheet cells, swapping row and column when the block runs across.
 * Text, formula, insertion and deletion are all built on that mapping.
 */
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
    // HasFormula answers a Variant. Comparing it with True makes any other answer count as no
    // formula.
    return cell->HasFormula() == Variant(true) ? cell->Formula() : "";
}

void BlockLines::InsertWithFormatsOf(long line, long count, long format_line) {
    auto whole = [&](long l) { return across_ ? At(l, 1)->EntireColumn() : At(l, 1)->EntireRow(); };
    auto lines = across_ ? sheet_.Area(1, line, 1, line + count - 1)->EntireColumn()
                         : sheet_.Area(line, 1, line + count - 1, 1)->EntireRow();
    // The new lines are inserted before the formats are copied. format_line is therefore read in
    // the sheet as it stands after the insert, and its whole line is pasted onto each new one.
    lines->Insert();
    whole(format_line)->Copy();
    for (long l = line; l < line + count; ++l) whole(l)->PasteSpecial("PasteFormats");
}

void BlockLines::Delete(long line) {
    (across_ ? At(line, 1)->EntireColumn() : At(line, 1)->EntireRow())->Delete();
}

}  // namespace qrv::expansion
