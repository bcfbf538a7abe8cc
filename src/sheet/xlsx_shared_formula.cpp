/*
 * Rewrites a formula for a cell at an offset from the one it was written for. FindReferences
 * locates each reference, Shift moves its relative ends and checks the sheet limits, and Spell
 * writes each end back. Text between references, and each external reference, is copied through
 * unchanged.
 */
#include "sheet/xlsx_shared_formula.h"

#include <optional>

#include "sheet/a1.h"
#include "sheet/formula_lexer.h"
#include "sheet/limits.h"

namespace qrv::sheet {
namespace {

// One end moved; nullopt when it leaves the sheet.
std::optional<RefEnd> Shift(RefEnd end, std::int64_t rows, std::int64_t cols) {
    // A row or column of 0 is absent, as in a whole-column or whole-row reference, and is neither
    // moved nor checked.
    bool has_row = end.row != 0;  // 0: a whole-column reference has no row
    bool has_col = end.col != 0;
    if (has_row && !end.abs_row) end.row += rows;
    if (has_col && !end.abs_col) end.col += cols;
    bool off = (has_row && (end.row < 1 || end.row > kMaxRows)) ||
               (has_col && (end.col < 1 || end.col > kMaxCols));
    if (off) return std::nullopt;
    return end;
}

std::string Spell(const RefEnd& end) {
    std::string text;
    if (end.col != 0) text.append(end.abs_col ? "$" : "").append(ColumnLetters(end.col));
    if (end.row != 0) text.append(end.abs_row ? "$" : "").append(std::to_string(end.row));
    return text;
}

}  // namespace

// For example, "A1+$B$2" shifted by one row and one column becomes "B2+$B$2".
std::string ShiftFormula(std::string_view text, std::int64_t rows, std::int64_t cols) {
    std::string out;
    std::size_t done = 0;
    for (const RefSpan& ref : FindReferences(text)) {
        if (ref.external) continue;
        std::string_view span = text.substr(ref.offset, ref.length);
        std::size_t bang = ref.qualified ? span.rfind('!') : std::string_view::npos;
        std::string_view prefix = bang == std::string_view::npos ? "" : span.substr(0, bang + 1);
        // A sheet-qualified reference keeps its text up to the last '!'; only the part after it is
        // respelled.
        out.append(text.substr(done, ref.offset - done)).append(prefix);
        done = ref.offset + ref.length;
        std::optional<RefEnd> first = Shift(ref.first, rows, cols);
        std::optional<RefEnd> last = Shift(ref.last, rows, cols);
        // If either end leaves the sheet, the reference after its sheet prefix becomes #REF!. For
        // example, A1 moved by -1 rows reaches row 0.
        if (!first || !last) {
            out += "#REF!";
            continue;
        }
        out += Spell(*first);
        // A single cell writes only its first end; ranges write both ends, joined by ':'.
        if (ref.kind != RefKind::Cell) out.append(":").append(Spell(*last));
    }
    out.append(text.substr(done));
    return out;
}

}  // namespace qrv::sheet
