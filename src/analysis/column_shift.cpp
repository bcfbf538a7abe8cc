/*
 * Rewrites formula text by moving each column reference found by the sheet lexer, and copies the
 * text between references unchanged. ShiftColumnLetters walks the references in order and keeps a
 * cursor over the text already copied. ShiftedBody renders one moved reference from its parsed
 * ends. ShiftFormulaColumns decides whether a formula is shifted at all.
 */
#include "analysis/column_shift.h"

#include "analysis/report_calls.h"
#include "sheet/a1.h"
#include "sheet/formula_lexer.h"
#include "sheet/limits.h"

namespace qrv::analysis {
namespace {

using sheet::RefEnd;
using sheet::RefKind;

bool InSheet(std::int64_t col) { return col >= 1 && col <= sheet::kMaxCols; }

std::string ColumnText(const RefEnd& end) {
    return (end.abs_col ? "$" : "") + sheet::ColumnLetters(end.col);
}

std::string CellText(const RefEnd& end) {
    return ColumnText(end) + (end.abs_row ? "$" : "") + std::to_string(end.row);
}

// The reference body (without its sheet prefix) moved, or "#REF!".
std::string ShiftedBody(const sheet::RefSpan& ref, long shift) {
    RefEnd first = ref.first, last = ref.last;
    first.col += shift;
    last.col += shift;
    // Both ends are checked before either is written, so an area with only one end pushed off the
    // sheet still becomes a single #REF!: B3:D3 shifted by -2 gives columns 0 and 2, and the whole
    // area turns into #REF!.
    if (!InSheet(first.col) || !InSheet(last.col)) return "#REF!";
    switch (ref.kind) {
        case RefKind::Cell:
            return CellText(first);
        case RefKind::Area:
            return CellText(first) + ":" + CellText(last);
        default:
            // Whole-column spans keep no row numbers, so C:E moved by 1 reads D:F.
            return ColumnText(first) + ":" + ColumnText(last);
    }
}

}  // namespace

std::string ShiftColumnLetters(const std::string& text, long shift) {
    if (shift == 0) return text;
    std::string out;
    std::size_t done = 0;
    for (const auto& ref : sheet::FindReferences(text)) {
        if (ref.external || ref.kind == RefKind::Rows) continue;
        // The body follows the sheet prefix, which ends with the span's last "!".
        std::string_view span(text.data() + ref.offset, ref.length);
        std::size_t bang = span.rfind('!');
        std::size_t body = ref.offset + (bang == std::string_view::npos ? 0 : bang + 1);
        out.append(text, done, body - done);
        out += ShiftedBody(ref, shift);
        // The cursor moves past each reference, so the text after the last one is appended once,
        // after the loop.
        done = ref.offset + ref.length;
    }
    out.append(text, done);
    return out;
}

std::string ShiftFormulaColumns(const std::string& formula, long shift) {
    bool has_call = ContainsOutsideStrings(formula, "(");
    if (has_call && !ContainsOutsideStrings(formula, "SUM")) return formula;
    return ShiftColumnLetters(formula, shift);
}

}  // namespace qrv::analysis
