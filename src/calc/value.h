// The value of a formula or a cell while a sheet is calculated: nothing, a
// number, a text, a truth value or a spreadsheet error ("#DIV/0!").
#pragma once

#include <optional>
#include <string>
#include <variant>

namespace qrv::calc {

struct ErrorValue {
    std::string code;
    bool operator==(const ErrorValue&) const = default;
};

using Value = std::variant<std::monostate, double, std::string, bool, ErrorValue>;

inline const char* const kDivZero = "#DIV/0!";
inline const char* const kRefError = "#REF!";
inline const char* const kNameError = "#NAME?";
inline const char* const kValueError = "#VALUE!";

inline Value Error(const char* code) { return ErrorValue{code}; }
inline const ErrorValue* AsError(const Value& v) { return std::get_if<ErrorValue>(&v); }

// The number a value stands for in arithmetic: nothing is 0, a truth value 0
// or 1, a text that reads as a number that number; nullopt for other texts.
// REQUIRES: v is no error.
std::optional<double> ToNumber(const Value& v);

// The text a value stands for in "&": numbers with up to 15 significant
// digits, TRUE or FALSE. REQUIRES: v is no error.
std::string ToText(const Value& v);

}  // namespace qrv::calc
