// The shared strings part: the texts cells refer to by index.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sheet/cell_store.h"
#include "sheet/xml_writer.h"

namespace qrv::sheet {

// The texts of the part in its order, rich-text runs joined into plain text
// and phonetic runs left out, parsed as a stream (no document tree). Raises
// qrv::Error (errnum::kBadWorkbook) for malformed XML or a text longer than
// a cell may hold.
StringPool ReadSharedStrings(std::string_view bytes);

// Numbers the texts of the cells written in order of first use, then writes
// the part piece by piece. Texts are known by their id in the workbook's
// pool, so a text many cells share is written once.
class SharedStringWriter {
  public:
    // REQUIRES: `pool` outlives the writer and does not change while it is used.
    explicit SharedStringWriter(const StringPool& pool) : pool_(pool), index_of_(pool.size(), 0) {}
    // The index in the part of the text with this id in the pool.
    std::uint32_t Index(std::uint32_t id);
    // The next piece of the part, valid until the next call; empty once the
    // part is complete. Call after the last Index.
    std::string_view Next();

  private:
    const StringPool& pool_;
    std::vector<std::uint32_t> index_of_;  // by pool id: 1 + the index in the part; 0: unused
    std::vector<std::uint32_t> ids_;       // by index in the part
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
