/*
 * Keeps formula texts and areas in step with inserted and deleted rows and columns. Bind turns
 * each reference found by FindReferences into line ids of its sheet. PrepareDelete runs while the
 * lines to go still have positions, and it shrinks areas or marks references #REF!. Text
 * re-renders through Render whenever the geometry's structure version differs from the one the
 * text was made at. BoundArea uses the same ShrinkSpan for areas kept outside formula texts.
 */
#include "sheet/formula.h"

#include <algorithm>

#include "sheet/a1.h"

namespace qrv::sheet {
namespace {

const LineSequence& LinesOf(const Geometry& g, int sheet, Axis axis) {
    return axis == Axis::Rows ? g.Rows(sheet) : g.Cols(sheet);
}

// Shrinks the span of lines [a, b] for the deletion in `edit`, as a
// spreadsheet does for an area whose edge is deleted. Returns false when
// every line of the span is deleted.
bool ShrinkSpan(const LineSequence& lines, LineId& a, LineId& b, const StructureEdit& edit) {
    auto pa = lines.PositionOf(a), pb = lines.PositionOf(b);
    if (!pa || !pb) return true;  // already past the sheet's end: renders as #REF!
    // A span written backwards (B8:B3) is shrunk in order, then swapped back so it keeps its
    // written direction.
    bool reversed = *pa > *pb;
    if (reversed) std::swap(pa, pb);
    std::int64_t del_first = edit.position, del_last = edit.position + edit.count - 1;
    std::int64_t na = *pa, nb = *pb;
    // An end inside the deletion moves inward to the nearest kept line, using positions from
    // before the deletion. For example, rows 3..8 with rows 2..4 deleted give 5..8, which become
    // 2..5 once the lines are gone. Rows 3..4 with rows 2..5 deleted give 6 > 1, so nothing is
    // left.
    if (na >= del_first && na <= del_last) na = del_last + 1;
    if (nb >= del_first && nb <= del_last) nb = del_first - 1;
    if (na > nb || na > lines.limit() || nb < 1) return false;
    LineId ida = lines.IdAt(na), idb = lines.IdAt(nb);
    if (reversed) std::swap(ida, idb);
    a = ida, b = idb;
    return true;
}

bool InDeletion(const LineSequence& lines, LineId id, const StructureEdit& edit) {
    auto p = lines.PositionOf(id);
    return p && *p >= edit.position && *p < edit.position + edit.count;
}

// An axis the reference lacks is skipped, so A:C renders as letters alone. A line with no position
// sets off_sheet, which turns the whole reference into #REF!.
std::string RenderEnd(const Geometry& g, int sheet, const BoundEnd& end, bool& off_sheet) {
    std::string s;
    if (end.col) {
        auto c = g.Cols(sheet).PositionOf(end.col);
        if (!c) off_sheet = true;
        s += (end.abs_col ? "$" : "") + ColumnLetters(c.value_or(0));
    }
    if (end.row) {
        auto r = g.Rows(sheet).PositionOf(end.row);
        if (!r) off_sheet = true;
        s += (end.abs_row ? "$" : "") + std::to_string(r.value_or(0));
    }
    return s;
}

std::string RenderRef(const Geometry& g, const BoundRef& ref) {
    if (ref.invalid) return ref.prefix + "#REF!";
    bool off_sheet = false;
    std::string s = RenderEnd(g, ref.sheet, ref.first, off_sheet);
    if (ref.kind != RefKind::Cell) s += ":" + RenderEnd(g, ref.sheet, ref.last, off_sheet);
    // The sheet prefix is kept as written, as in Sheet2!#REF!.
    return ref.prefix + (off_sheet ? "#REF!" : s);
}

}  // namespace

void Formula::Bind(const Geometry& geometry, int home_sheet) {
    // Before any edit a line's id equals its position, so the written numbers serve as ids. After
    // an edit, positions are mapped through IdAt, which holds only while the text matches the
    // current geometry.
    bool identity = version_ == 0;
    for (const RefSpan& span : FindReferences(text_)) {
        // A reference into another workbook or a sheet range, into an unknown sheet, or
        // unqualified with home sheet -1, is left out of refs_ and never rewritten.
        if (span.external) continue;
        int sheet = span.qualified ? geometry.FindSheet(span.sheet) : home_sheet;
        if (sheet < 0) continue;
        const LineSequence& rows = geometry.Rows(sheet);
        const LineSequence& cols = geometry.Cols(sheet);
        auto bind_end = [&](const RefEnd& e) {
            BoundEnd b{0, 0, e.abs_row, e.abs_col};
            if (e.row) b.row = identity ? e.row : rows.IdAt(e.row);
            if (e.col) b.col = identity ? e.col : cols.IdAt(e.col);
            return b;
        };
        BoundRef ref;
        ref.offset = span.offset;
        ref.length = span.length;
        ref.prefix = text_.substr(span.offset, span.prefix_length);
        ref.sheet = sheet;
        ref.kind = span.kind;
        ref.first = bind_end(span.first);
        ref.last = bind_end(span.last);
        refs_.push_back(std::move(ref));
    }
    bound_ = true;
}

void Formula::Render(const Geometry& geometry) {
    if (refs_.empty()) return;
    std::string out;
    out.reserve(text_.size() + 8);
    std::size_t copied = 0;
    for (BoundRef& ref : refs_) {
        // refs_ is in text order, so each gap is copied once. Offsets and lengths move to the new
        // text so the next render splices at the right places.
        out.append(text_, copied, ref.offset - copied);
        copied = ref.offset + ref.length;
        std::string spelled = RenderRef(geometry, ref);
        ref.offset = out.size();
        ref.length = spelled.size();
        out += spelled;
    }
    out.append(text_, copied);
    text_ = std::move(out);
}

const std::string& Formula::Text(const Geometry& geometry, int home_sheet) {
    std::uint64_t now = geometry.StructureVersion();
    if (version_ == now) return text_;
    if (!bound_) Bind(geometry, home_sheet);
    Render(geometry);
    version_ = now;
    return text_;
}

void Formula::PrepareDelete(const Geometry& geometry, int home_sheet, const StructureEdit& edit) {
    // Bound first, so ids come from positions before the deletion. Text shows the result once the
    // structure version differs from version_.
    if (!bound_) Bind(geometry, home_sheet);
    const LineSequence& lines = LinesOf(geometry, edit.sheet, edit.axis);
    bool rows = edit.axis == Axis::Rows;
    for (BoundRef& ref : refs_) {
        // A #REF! reference stays so, and references into other sheets are untouched.
        if (ref.invalid || ref.sheet != edit.sheet) continue;
        LineId& a = rows ? ref.first.row : ref.first.col;
        LineId& b = rows ? ref.last.row : ref.last.col;
        if (a == 0) continue;  // whole columns are not cut by a row deletion, and the reverse
        if (ref.kind == RefKind::Cell)
            ref.invalid = InDeletion(lines, a, edit);
        else
            ref.invalid = !ShrinkSpan(lines, a, b, edit);
    }
}

BoundArea BoundArea::Bind(const Geometry& geometry, int sheet, std::int64_t row1, std::int64_t col1,
                          std::int64_t row2, std::int64_t col2) {
    const LineSequence& rows = geometry.Rows(sheet);
    const LineSequence& cols = geometry.Cols(sheet);
    return {{rows.IdAt(row1), cols.IdAt(col1), false, false},
            {rows.IdAt(row2), cols.IdAt(col2), false, false}};
}

std::optional<std::array<std::int64_t, 4>> BoundArea::Resolve(const Geometry& geometry,
                                                              int sheet) const {
    const LineSequence& rows = geometry.Rows(sheet);
    const LineSequence& cols = geometry.Cols(sheet);
    auto r1 = rows.PositionOf(first.row), c1 = cols.PositionOf(first.col);
    auto r2 = rows.PositionOf(last.row), c2 = cols.PositionOf(last.col);
    // A start end with no position loses the whole area, while a last end without one is clamped
    // to the limit. With 1048576 rows, the area 1048575..1048576 resolves to 1048576..1048576
    // after one row is inserted above it.
    if (!r1 || !c1) return std::nullopt;
    return std::array<std::int64_t, 4>{*r1, *c1, r2.value_or(rows.limit()),
                                       c2.value_or(cols.limit())};
}

bool BoundArea::PrepareDelete(const Geometry& geometry, int sheet, const StructureEdit& edit) {
    if (edit.sheet != sheet) return true;
    bool rows = edit.axis == Axis::Rows;
    return ShrinkSpan(LinesOf(geometry, sheet, edit.axis), rows ? first.row : first.col,
                      rows ? last.row : last.col, edit);
}

}  // namespace qrv::sheet
