#include "sheet/xlsx_number_formats.h"

#include <array>
#include <utility>

namespace qrv::sheet {
namespace {

// The ids whose code is the same in every locale.
constexpr std::array<std::pair<int, std::string_view>, 32> kBuiltins = {{
    {0, "General"},
    {1, "0"},
    {2, "0.00"},
    {3, "#,##0"},
    {4, "#,##0.00"},
    {9, "0%"},
    {10, "0.00%"},
    {11, "0.00E+00"},
    {12, "# ?/?"},
    {13, "# ?\?/?\?"},
    {14, "mm-dd-yy"},
    {15, "d-mmm-yy"},
    {16, "d-mmm"},
    {17, "mmm-yy"},
    {18, "h:mm AM/PM"},
    {19, "h:mm:ss AM/PM"},
    {20, "h:mm"},
    {21, "h:mm:ss"},
    {22, "m/d/yy h:mm"},
    {37, "#,##0 ;(#,##0)"},
    {38, "#,##0 ;[Red](#,##0)"},
    {39, "#,##0.00;(#,##0.00)"},
    {40, "#,##0.00;[Red](#,##0.00)"},
    {45, "mm:ss"},
    {46, "[h]:mm:ss"},
    {47, "mmss.0"},
    {48, "##0.0E+0"},
    {49, "@"},
    // Read-only spellings of the currency and accounting ids in the en-US
    // locale, for files that name them by id.
    {5, "\"$\"#,##0_);(\"$\"#,##0)"},
    {6, "\"$\"#,##0_);[Red](\"$\"#,##0)"},
    {7, "\"$\"#,##0.00_);(\"$\"#,##0.00)"},
    {8, "\"$\"#,##0.00_);[Red](\"$\"#,##0.00)"},
}};

// Entries from here on are read but never written by id.
constexpr std::size_t kFirstReadOnly = 28;

}  // namespace

std::optional<std::string_view> BuiltinFormatCode(int id) {
    for (const auto& [builtin_id, code] : kBuiltins)
        if (builtin_id == id) return code;
    return std::nullopt;
}

std::optional<int> BuiltinFormatId(std::string_view code) {
    for (std::size_t i = 0; i < kFirstReadOnly; ++i)
        if (kBuiltins[i].second == code) return kBuiltins[i].first;
    return std::nullopt;
}

}  // namespace qrv::sheet
