/*
 * Scans a formula text left to right for A1 references and records each as a span with its sheet
 * prefix, kind and ends. FindReferences skips string literals, error literals, numbers and names
 * that fail to read. At each other place it tries ReadReference: an optional quoted or plain sheet
 * prefix, then ReadBody, which tries a cell or cell area, then whole columns, then whole rows. A
 * reference counts only where EndsHere finds nothing that would extend it. SheetPrefix goes the
 * other way and spells a sheet name for a formula.
 */
#include "sheet/formula_lexer.h"

#include <optional>

#include "platform/text.h"
#include "sheet/a1.h"
#include "sheet/limits.h"

namespace qrv::sheet {
namespace {

// Characters that continue a name or a function: a reference followed by one
// of these is part of a longer name ("K3P", "A1_x", "LOG10.X").
bool IsNameChar(char c) {
    // Bytes from 0x80 up are parts of UTF-8 characters and count as name characters.
    return text::IsAsciiLetter(c) || text::IsAsciiDigit(c) || c == '_' || c == '.' || c == '\\' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Reads "$?letters" at `i`; returns the position after it.
std::optional<std::size_t> ReadColumn(std::string_view s, std::size_t i, RefEnd& end) {
    end.abs_col = i < s.size() && s[i] == '$';
    if (end.abs_col) ++i;
    // At most four letters are read. A fifth stays in place, so ReadRow finds no digits there and
    // no cell is read.
    std::size_t b = i;
    while (i < s.size() && text::IsAsciiLetter(s[i]) && i - b < 4) ++i;
    auto col = ColumnNumber(s.substr(b, i - b));
    if (!col) return std::nullopt;
    end.col = *col;
    return i;
}

// Reads "$?digits" at `i`; returns the position after it.
std::optional<std::size_t> ReadRow(std::string_view s, std::size_t i, RefEnd& end) {
    end.abs_row = i < s.size() && s[i] == '$';
    if (end.abs_row) ++i;
    std::size_t b = i;
    // At most eight digits are read; a ninth stays and, being a name character, fails EndsHere. A
    // leading zero (A01, A0) or a row above kMaxRows is refused.
    std::int64_t row = 0;
    while (i < s.size() && text::IsAsciiDigit(s[i]) && i - b < 8) row = row * 10 + (s[i++] - '0');
    if (i == b || s[b] == '0' || row > kMaxRows) return std::nullopt;
    end.row = row;
    return i;
}

std::optional<std::size_t> ReadCell(std::string_view s, std::size_t i, RefEnd& end) {
    auto after_col = ReadColumn(s, i, end);
    if (!after_col) return std::nullopt;
    return ReadRow(s, *after_col, end);
}

// A reference ends where no name character, "(" or "!" follows.
bool EndsHere(std::string_view s, std::size_t i) {
    // A '(' after a reference marks a function name such as LOG10(, and a '!' marks a sheet name.
    return i >= s.size() || !(IsNameChar(s[i]) || s[i] == '(' || s[i] == '!' || s[i] == '$');
}

// Reads a reference body (cell, area, columns or rows) at `i`.
std::optional<std::size_t> ReadBody(std::string_view s, std::size_t i, RefSpan& ref) {
    RefEnd a, b;
    // If the second cell of an area doesn't end cleanly, the first cell is still taken alone,
    // because ':' ends it.
    if (auto after = ReadCell(s, i, a)) {
        if (*after < s.size() && s[*after] == ':') {
            if (auto end = ReadCell(s, *after + 1, b); end && EndsHere(s, *end)) {
                ref.kind = RefKind::Area, ref.first = a, ref.last = b;
                return end;
            }
        }
        if (!EndsHere(s, *after)) return std::nullopt;
        ref.kind = RefKind::Cell, ref.first = ref.last = a;
        return after;
    }
    // A failed reading may have set a column or a $ flag, so both ends are cleared before the next
    // kind is tried.
    a = {}, b = {};
    if (auto after = ReadColumn(s, i, a); after && *after < s.size() && s[*after] == ':') {
        if (auto end = ReadColumn(s, *after + 1, b); end && EndsHere(s, *end)) {
            ref.kind = RefKind::Columns, ref.first = a, ref.last = b;
            return end;
        }
    }
    a = {}, b = {};
    if (auto after = ReadRow(s, i, a); after && *after < s.size() && s[*after] == ':') {
        if (auto end = ReadRow(s, *after + 1, b); end && EndsHere(s, *end)) {
            ref.kind = RefKind::Rows, ref.first = a, ref.last = b;
            return end;
        }
    }
    return std::nullopt;
}

// Reads a quoted sheet name 'It''s'! at `i`; returns the position after "!".
std::optional<std::size_t> ReadQuotedSheet(std::string_view s, std::size_t i, std::string& name) {
    // Starts at the opening quote. For example, 'It''s'!A1 gives It's and the index of A. A
    // closing quote without '!' after it, or no closing quote at all, fails.
    for (std::size_t j = i + 1; j < s.size(); ++j) {
        if (s[j] != '\'') {
            name += s[j];
        } else if (j + 1 < s.size() && s[j + 1] == '\'') {
            name += '\'';
            ++j;
        } else {
            if (j + 1 < s.size() && s[j + 1] == '!') return j + 2;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::size_t SkipString(std::string_view s, std::size_t i) {
    for (++i; i < s.size(); ++i) {
        if (s[i] != '"') continue;
        if (i + 1 < s.size() && s[i + 1] == '"') {
            ++i;
            continue;
        }
        return i + 1;
    }
    return s.size();
}

std::size_t SkipName(std::string_view s, std::size_t i) {
    while (i < s.size() && (IsNameChar(s[i]) || s[i] == '$')) ++i;
    return i;
}

bool MarksSheetRangeOrBook(std::string_view name) {
    return name.find(':') != std::string_view::npos || name.find('[') != std::string_view::npos;
}

// Tries to read a reference, with an optional sheet prefix, starting at `i`.
std::optional<std::size_t> ReadReference(std::string_view s, std::size_t i, RefSpan& ref) {
    ref.offset = i;
    std::size_t body = i;
    if (s[i] == '\'') {
        auto after = ReadQuotedSheet(s, i, ref.sheet);
        if (!after) return std::nullopt;
        ref.qualified = true;
        body = *after;
    } else {
        // A plain prefix may hold brackets and colons, as in [1]Sheet1! and Sheet1:Sheet3!.
        // Without a '!' after the run, as in A1:B2, there is no prefix.
        std::size_t j = i;
        while (j < s.size() && (IsNameChar(s[j]) || s[j] == '[' || s[j] == ']' || s[j] == ':')) ++j;
        if (j < s.size() && s[j] == '!' && j > i) {
            ref.sheet = std::string(s.substr(i, j - i));
            ref.qualified = true;
            body = j + 1;
        }
    }
    ref.prefix_length = body - i;
    ref.external = ref.qualified && MarksSheetRangeOrBook(ref.sheet);
    auto end = ReadBody(s, body, ref);
    if (!end) return std::nullopt;
    // Offset and length cover the prefix, so a replacement rewrites the sheet name together with
    // the reference.
    ref.length = *end - i;
    return end;
}

}  // namespace

std::vector<RefSpan> FindReferences(std::string_view s) {
    std::vector<RefSpan> refs;
    std::size_t i = 0;
    while (i < s.size()) {
        char c = s[i];
        if (c == '"') {
            i = SkipString(s, i);
        } else if (c == '#') {  // an error literal such as #REF! or #N/A
            // The whole literal, #DIV/0! included, is passed so its letters aren't read as a name
            // or a reference.
            while (i < s.size() && (IsNameChar(s[i]) || s[i] == '#' || s[i] == '/' || s[i] == '!' ||
                                    s[i] == '?' || s[i] == '0'))
                ++i;
        } else if (c == '\'' || c == '$' || IsNameChar(c)) {
            RefSpan ref;
            // A reference is tried first. Only when none is read is a leading digit or '.' taken
            // as a number (12, 1.5E3) and skipped.
            if (auto end = ReadReference(s, i, ref)) {
                refs.push_back(std::move(ref));
                i = *end;
            } else if (text::IsAsciiDigit(c) || c == '.') {
                // A number (1.5E3, 12) never holds a reference.
                while (i < s.size() &&
                       (text::IsAsciiDigit(s[i]) || s[i] == '.' || s[i] == 'E' || s[i] == 'e'))
                    ++i;
            } else if (c == '\'') {
                std::string ignored;
                i = ReadQuotedSheet(s, i, ignored).value_or(s.size());
            } else {
                // A name whose reading failed is skipped whole. In TAX2020_A1, moving on by one
                // character at a time would reach A1 at its end and take it as a reference.
                i = SkipName(s, i + 1);
            }
        } else if (c == '[') {
            // [1]Sheet1!A1 names another workbook; Table[Column] is a
            // structured reference. Neither is a reference of this workbook.
            std::size_t start = i;
            // Brackets are matched by depth, so nested ones pass as one group, and an unclosed
            // group runs to the end.
            int depth = 0;
            do {
                if (s[i] == '[') ++depth;
                if (s[i] == ']') --depth;
                ++i;
            } while (i < s.size() && depth > 0);
            RefSpan ref;
            // This is tried only where the bracket doesn't follow a name, which rules out
            // Table[Column], and where a sheet name follows. The reference is kept only with a
            // sheet prefix; it is marked external and widened to start at the bracket.
            if (i < s.size() && start > 0 && !IsNameChar(s[start - 1]) &&
                (IsNameChar(s[i]) || s[i] == '\'')) {
                if (auto end = ReadReference(s, i, ref); end && ref.qualified) {
                    ref.offset = start;
                    ref.length = *end - start;
                    ref.external = true;
                    refs.push_back(std::move(ref));
                    i = *end;
                }
            }
        } else {
            ++i;
        }
    }
    return refs;
}

std::string SheetPrefix(std::string_view sheet) {
    // A plain name starts with no digit and holds only letters, digits, '_', '.' or bytes from
    // 0x80. Any other name is quoted with each quote doubled: My Sheet gives 'My Sheet'!, and It's
    // gives 'It''s'!.
    bool plain = !sheet.empty() && !text::IsAsciiDigit(sheet[0]);
    for (char c : sheet)
        if (!(text::IsAsciiLetter(c) || text::IsAsciiDigit(c) || c == '_' || c == '.' ||
              static_cast<unsigned char>(c) >= 0x80))
            plain = false;
    // A name that reads as a cell (A1, R1C1) must be quoted too.
    if (plain && ParseCellName(sheet)) plain = false;
    if (plain) return std::string(sheet) + "!";
    std::string quoted = "'";
    for (char c : sheet) {
        quoted += c;
        if (c == '\'') quoted += '\'';
    }
    return quoted + "'!";
}

}  // namespace qrv::sheet
