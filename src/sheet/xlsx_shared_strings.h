// The shared strings part: the texts cells refer to by index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/xml_writer.h"

namespace qrv::sheet {

// The texts of the part, rich-text runs joined into plain text. Raises
// qrv::Error (errnum::kBadWorkbook) for malformed XML or a text longer than
// a cell may hold.
std::vector<std::string> ReadSharedStrings(std::string_view bytes);

// Interns the texts of the cells written, then writes the part piece by
// piece.
class SharedStringWriter {
  public:
    // The text's index in the part, given on its first use. REQUIRES: `text`
    // stays alive and unchanged while the writer is used (a cell's own text
    // does while the workbook is written).
    std::uint32_t Index(std::string_view text);
    // Makes room for `texts` more distinct texts at once, so that the table
    // does not grow (and copy) as they come.
    void Reserve(std::size_t texts);
    // The next piece of the part, valid until the next call; empty once the
    // part is complete. Call after the last Index.
    std::string_view Next();

  private:
    void Grow(std::size_t slots);

    std::vector<std::string_view> texts_;  // by index
    // Open addressing over texts_: the high 32 bits of a text's hash, and its
    // index + 1 in the low ones; 0 for a free slot.
    std::vector<std::uint64_t> slots_;
    std::size_t references_ = 0;
    XmlWriter xml_;
    std::size_t written_ = 0;  // texts written to the part so far
    bool started_ = false;
    bool closed_ = false;
};

// A text read from a file: "_xHHHH_" escapes decoded, its length checked
// against the limit of a cell. Raises qrv::Error (errnum::kBadWorkbook).
std::string CellTextFromFile(std::string_view text);

}  // namespace qrv::sheet
