// The styles part: cell formats (number format, alignment, quote prefix)
// become model styles; fonts, fills, borders, named styles and differential
// formats are carried through as read.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheet/workbook.h"

namespace qrv::sheet {

// Reads the styles part into book.styles and book.raw_styles. Returns, for
// each cell format index of the file, the model style index. Raises
// qrv::Error (errnum::kBadWorkbook) for malformed XML or numbers, and for a
// cell format that names a font, fill or border the part does not have.
std::vector<std::uint32_t> ReadStyles(std::string_view bytes, Workbook& book);

// Gives the model styles in use their cell format index in the written file
// (style 0 is index 0), then writes the styles part with only those.
class StyleWriter {
  public:
    explicit StyleWriter(const Workbook& book) : book_(book) { XfIndex(0); }

    std::uint32_t XfIndex(std::uint32_t style);
    std::string Write() const;

  private:
    const Workbook& book_;
    std::unordered_map<std::uint32_t, std::uint32_t> xf_of_style_;
    std::vector<std::uint32_t> styles_in_use_;  // by cell format index
};

}  // namespace qrv::sheet
