// Cell styles: what a cell format carries, interned so that equal styles
// share one index and only the styles in use reach the written file.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace qrv::sheet {

// Cells keep their style's index in 24 bits.
constexpr std::uint32_t kMaxStyles = 1u << 24;

struct CellStyle {
    std::string number_format = "General";  // the format code, never an id
    std::string horizontal;                 // "" (general), "left", "center", "right", ...
    std::string vertical;                   // "" (bottom), "top", "center", ...
    bool quote_prefix = false;              // the cell's text is text, not a number
    // Indexes into the fonts, fills and borders the workbook carries through.
    std::uint32_t font_id = 0;
    std::uint32_t fill_id = 0;
    std::uint32_t border_id = 0;
    std::uint32_t xf_id = 0;  // the named cell style it is based on
    // Further <alignment> and <protection> attributes, kept as read:
    // "name=value" pairs joined by ";", in a stable order.
    std::string other_alignment;
    std::string protection;

    bool operator==(const CellStyle&) const = default;
};

struct CellStyleHash {
    std::size_t operator()(const CellStyle& s) const;
};

// Style 0 is always the default style.
class StyleTable {
  public:
    StyleTable();
    std::uint32_t Intern(const CellStyle& style);
    const CellStyle& Get(std::uint32_t index) const { return styles_[index]; }
    std::size_t size() const { return styles_.size(); }

  private:
    std::vector<CellStyle> styles_;
    std::unordered_map<CellStyle, std::uint32_t, CellStyleHash> index_;
};

}  // namespace qrv::sheet
