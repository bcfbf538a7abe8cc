// The shared strings part: the texts cells refer to by index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qrv::sheet {

// The texts of the part, rich-text runs joined into plain text. Raises
// qrv::Error (errnum::kBadWorkbook) for malformed XML or a text longer than
// a cell may hold.
std::vector<std::string> ReadSharedStrings(std::string_view bytes);

// Interns the texts of the cells written, then writes the part.
class SharedStringWriter {
  public:
    std::uint32_t Index(const std::string& text);
    std::size_t size() const { return texts_.size(); }
    std::string Write() const;

  private:
    std::unordered_map<std::string, std::uint32_t> index_;
    std::vector<const std::string*> texts_;  // keys of index_, in index order
    std::size_t references_ = 0;
};

// A text read from a file: "_xHHHH_" escapes decoded, its length checked
// against the limit of a cell. Raises qrv::Error (errnum::kBadWorkbook).
std::string CellTextFromFile(std::string_view text);

}  // namespace qrv::sheet
