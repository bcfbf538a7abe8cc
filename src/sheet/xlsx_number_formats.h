// The built-in number formats: formats a file names by id alone.
#pragma once

#include <optional>
#include <string_view>

namespace qrv::sheet {

// Custom formats get ids from here on.
constexpr int kFirstCustomFormatId = 164;

// The format code of a built-in id, or nullopt for an id without a fixed
// code (the locale-dependent currency, accounting and East Asian date ids).
std::optional<std::string_view> BuiltinFormatCode(int id);
// The built-in id of a format code that means the same in every locale.
std::optional<int> BuiltinFormatId(std::string_view code);

}  // namespace qrv::sheet
