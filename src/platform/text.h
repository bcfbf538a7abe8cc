// The text rules the component's logic is written in: trim, upper case,
// find without regard to case, the whole-text numeric test and whole-number
// conversion. Text is UTF-8; positions and lengths count characters (code
// points), as the original language counts them, not bytes. Case rules apply
// to ASCII letters only: codes and keywords are ASCII, names may be Chinese.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qrv::text {

// Locale-free character classes of the ASCII codes and keywords.
inline bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// Trim removes blanks (" ") at both ends; LTrim and RTrim at one end.
std::string Trim(std::string_view s);
std::string LTrim(std::string_view s);
std::string RTrim(std::string_view s);

std::string UCase(std::string_view s);
std::string LCase(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);

// Number of characters (code points) of a UTF-8 text.
long Len(std::string_view s);
// Left(s, n), Right(s, n), Mid(s, start[, n]) with 1-based character positions.
std::string Left(std::string_view s, long n);
std::string Right(std::string_view s, long n);
std::string Mid(std::string_view s, long start, long n = -1);

// InStr: the 1-based character position of `needle` in `haystack` at or after
// `start`, or 0 when it is absent. An empty needle is found at `start`.
long InStr(std::string_view haystack, std::string_view needle, long start = 1);
long InStrNoCase(std::string_view haystack, std::string_view needle, long start = 1);
// InStrRev: the last position of `needle`, or 0.
long InStrRev(std::string_view haystack, std::string_view needle);

std::string Replace(std::string_view s, std::string_view from, std::string_view to);
std::string Repeat(std::string_view s, long count);

// IsNumeric: the whole text, blanks around it allowed, is one decimal number
// (sign, digits, one decimal point, an exponent). "", "1-2" and "1e" are not.
bool IsNumeric(std::string_view s);
// The value of a numeric text; nullopt when IsNumeric is false.
std::optional<double> ParseNumber(std::string_view s);

// Whole-number rounding of the original language: halves go to the even
// neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
double RoundHalfEven(double value);
// CLng of a number: rounds half to even; nullopt outside the Long range.
std::optional<std::int32_t> ToLong(double value);

// The shortest text that reads back as the same double ("12.5", "100", "1E+20"
// style avoided: plain digits up to 15 significant figures).
std::string FormatNumber(double value);

}  // namespace qrv::text
