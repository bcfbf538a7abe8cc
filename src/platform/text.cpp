/*
 * Implements the string helpers over UTF-8 bytes. A character position becomes a byte offset by
 * skipping continuation bytes, and a byte offset becomes a position by counting the bytes that are
 * not continuations. Case changes and comparisons touch only ASCII letters, so they never alter a
 * string's length or byte layout; this lets InStrNoCase search upper-cased copies and report
 * positions that hold in the original. Numeric text passes a strict grammar check before strtod
 * converts it.
 */
#include "platform/text.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace qrv::text {
namespace {

// A byte of the form 10xxxxxx continues a multi-byte UTF-8 character and starts none.
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Byte offset of the character with 0-based index `chars`, or s.size().
std::size_t ByteOffset(std::string_view s, long chars) {
    std::size_t i = 0;
    // Each step passes one lead byte and its continuation bytes: for a three-byte character
    // followed by "a", ByteOffset(s, 1) is 3 and ByteOffset(s, 5) stops at the size, 4.
    while (i < s.size() && chars > 0) {
        ++i;
        while (i < s.size() && IsContinuation(static_cast<unsigned char>(s[i]))) ++i;
        --chars;
    }
    return i;
}

long CharIndex(std::string_view s, std::size_t byte_offset) {
    // Counts the characters that begin before byte_offset, which is the 0-based index of the
    // character starting there.
    return Len(s.substr(0, byte_offset));
}

// Shifts only a to z and A to Z by 32; bytes of multi-byte characters are 0x80 or more and pass
// through unchanged.
char AsciiUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 32) : c; }
char AsciiLower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

}  // namespace

std::string LTrim(std::string_view s) {
    // A text that is empty or all blanks gives "".
    std::size_t b = s.find_first_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b));
}

std::string RTrim(std::string_view s) {
    std::size_t e = s.find_last_not_of(' ');
    return e == std::string_view::npos ? std::string() : std::string(s.substr(0, e + 1));
}

std::string Trim(std::string_view s) { return LTrim(RTrim(s)); }

std::string UCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = AsciiUpper(c);
    return r;
}

std::string LCase(std::string_view s) {
    std::string r(s);
    for (char& c : r) c = AsciiLower(c);
    return r;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != AsciiUpper(b[i])) return false;
    return true;
}

long Len(std::string_view s) {
    long n = 0;
    for (char c : s)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

std::string Left(std::string_view s, long n) {
    // An n past the end yields the whole text, because ByteOffset stops at the size.
    return n <= 0 ? std::string() : std::string(s.substr(0, ByteOffset(s, n)));
}

std::string Right(std::string_view s, long n) {
    long len = Len(s);
    if (n >= len) return std::string(s);
    // Keeps the text from character index len - n: for a five-character text and n 2, that is
    // index 3.
    return n <= 0 ? std::string() : std::string(s.substr(ByteOffset(s, len - n)));
}

std::string Mid(std::string_view s, long start, long n) {
    // A start below 1 counts as 1, a negative n means the rest of the text, and a start past the
    // end gives "".
    if (start < 1) start = 1;
    std::size_t b = ByteOffset(s, start - 1);
    if (n < 0) return std::string(s.substr(b));
    std::string_view rest = s.substr(b);
    return std::string(rest.substr(0, ByteOffset(rest, n)));
}

long InStr(std::string_view haystack, std::string_view needle, long start) {
    if (start < 1) start = 1;
    std::size_t from = ByteOffset(haystack, start - 1);
    if (from > haystack.size()) return 0;
    std::size_t at = haystack.find(needle, from);
    // The byte offset found is turned back into a 1-based character position.
    return at == std::string_view::npos ? 0 : CharIndex(haystack, at) + 1;
}

long InStrNoCase(std::string_view haystack, std::string_view needle, long start) {
    return InStr(UCase(haystack), UCase(needle), start);
}

long InStrRev(std::string_view haystack, std::string_view needle) {
    // rfind gives the last starting byte; an empty needle is found at the end, which gives Len +
    // 1.
    std::size_t at = haystack.rfind(needle);
    return at == std::string_view::npos ? 0 : CharIndex(haystack, at) + 1;
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
    // An empty pattern would match at every position without advancing, so the text comes back
    // unchanged.
    if (from.empty()) return std::string(s);
    std::string r;
    std::size_t pos = 0;
    // Matches are taken left to right without overlap: replacing "aa" with "b" in "aaa" gives
    // "ba".
    for (std::size_t at; (at = s.find(from, pos)) != std::string_view::npos;
         pos = at + from.size()) {
        r.append(s.substr(pos, at - pos));
        r.append(to);
    }
    r.append(s.substr(pos));
    return r;
}

std::string Repeat(std::string_view s, long count) {
    std::string r;
    // A count of 0 or below gives "".
    for (long i = 0; i < count; ++i) r.append(s);
    return r;
}

std::optional<double> ParseNumber(std::string_view s) {
    std::string t = Trim(s);
    std::size_t i = 0;
    auto digits = [&] {
        std::size_t b = i;
        while (i < t.size() && std::isdigit(static_cast<unsigned char>(t[i]))) ++i;
        return i - b;
    };
    // The grammar is an optional sign, then digits with at most one point and at least one digit
    // in total, so "." and "+" alone fail.
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t mantissa = digits();
    if (i < t.size() && t[i] == '.') {
        ++i;
        mantissa += digits();
    }
    if (mantissa == 0) return std::nullopt;
    // An exponent needs at least one digit after its optional sign, so "1e" and "1e+" fail.
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
        if (digits() == 0) return std::nullopt;
    }
    // Any character left over, such as the "-2" of "1-2", rejects the whole text.
    if (i != t.size()) return std::nullopt;
    // strtod reads only text that has already passed the grammar, so its wider forms such as hex
    // or inf never apply.
    double v = std::strtod(t.c_str(), nullptr);
    // An exponent too large for a double, such as 1e999, overflows to infinity and is rejected.
    if (!std::isfinite(v)) return std::nullopt;
    return v;
}

bool IsNumeric(std::string_view s) { return ParseNumber(s).has_value(); }

// nearbyint rounds in the current floating-point mode; in the default round-to-nearest mode, ties
// go to the even neighbour.
double RoundHalfEven(double value) { return std::nearbyint(value); }

std::optional<std::int32_t> ToLong(double value) {
    double r = RoundHalfEven(value);
    // The test is a negated range check, so NaN, which fails every comparison, also gives nullopt;
    // 2147483647.5 rounds to 2147483648 and is out of range.
    if (!(r >= std::numeric_limits<std::int32_t>::min() &&
          r <= std::numeric_limits<std::int32_t>::max()))
        return std::nullopt;
    return static_cast<std::int32_t>(r);
}

std::string FormatNumber(double value) {
    // Returning here also turns -0.0 into "0" rather than "-0".
    if (value == 0) return "0";
    char buf[40];
    // %.15g keeps up to 15 significant digits and drops trailing zeros, so 12.5 gives "12.5" and
    // 100 gives "100"; exponents of 15 or more, or below -4, still take exponent form, written
    // with a capital E as in "1E+20".
    std::snprintf(buf, sizeof buf, "%.15g", value);
    std::string r(buf);
    std::size_t e = r.find('e');
    if (e != std::string::npos) r[e] = 'E';
    return r;
}

}  // namespace qrv::text
