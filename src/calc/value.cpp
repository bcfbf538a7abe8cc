/*
 * Converts calculation values for arithmetic and for joining text: ToNumber reads nothing,
 * numbers, truth values and numeric texts as doubles, and ToText writes each kind as a cell shows
 * it.
 */
#include "calc/value.h"

#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace qrv::calc {

std::optional<double> ToNumber(const Value& v) {
    if (std::holds_alternative<std::monostate>(v)) return 0.0;
    if (const double* d = std::get_if<double>(&v)) return *d;
    if (const bool* b = std::get_if<bool>(&v)) return *b ? 1.0 : 0.0;
    const std::string t = text::Trim(std::get<std::string>(v));
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double d = std::strtod(t.c_str(), &end);
    // Only a text that strtod reads to its end counts, so "12abc" is nullopt while " 12 " is 12
    // after trimming.
    if (end != t.c_str() + t.size()) return std::nullopt;
    return d;
}

std::string ToText(const Value& v) {
    if (const double* d = std::get_if<double>(&v)) {
        char buffer[32];
        // Fifteen significant digits hide binary noise: 0.1 + 0.2 prints as "0.3".
        std::snprintf(buffer, sizeof buffer, "%.15g", *d);
        return buffer;
    }
    if (const bool* b = std::get_if<bool>(&v)) return *b ? "TRUE" : "FALSE";
    if (const std::string* s = std::get_if<std::string>(&v)) return *s;
    return "";
}

}  // namespace qrv::calc
