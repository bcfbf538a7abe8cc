// How a workbook holds its cells' texts and formulas compactly: every text
// once in one buffer, referred to by a 32-bit id, and each sheet's formulas
// in a table that cells point into. A formula read from a file (or written
// before the first insert or delete) is held as its text alone; it becomes
// a Formula object with bound references only when a deletion has to
// adjust it, so the common case costs a few bytes beyond its text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "sheet/formula.h"

namespace qrv::sheet {

class StringPool {
  public:
    // Appends `text` and returns its id. Raises qrv::Error when the pool
    // would pass 4 GiB.
    std::uint32_t Add(std::string_view text);
    // The id of an equal text given by Intern before, or a new one: texts the
    // tools write over and over are held once.
    std::uint32_t Intern(std::string_view text);
    // Appends every text of `other`; the first gets the id returned.
    std::uint32_t Append(const StringPool& other);
    std::string_view View(std::uint32_t id) const {
        std::uint32_t begin = id == 0 ? 0 : ends_[id - 1];
        return std::string_view(chars_).substr(begin, ends_[id] - begin);
    }
    std::uint32_t size() const { return static_cast<std::uint32_t>(ends_.size()); }
    void Reserve(std::size_t texts, std::size_t bytes) {
        ends_.reserve(texts);
        chars_.reserve(bytes);
    }

  private:
    std::string chars_;
    std::vector<std::uint32_t> ends_;  // where each text ends in chars_
    // Texts given by Intern, by hash: the first text with each hash.
    std::unordered_map<std::uint64_t, std::uint32_t> interned_;
};

// One formula of a sheet's cells.
struct StoredFormula {
    // While `live` is empty: the text (without "="), an id in the workbook's
    // strings, valid at the sheet's original positions (structure version 0).
    std::uint32_t text = 0;
    std::unique_ptr<Formula> live;
    bool used = false;
};

// A sheet's formulas; a cell holds 1 + the index of its own, 0 for none.
class FormulaStore {
  public:
    // A free entry (its reference), cleared.
    std::uint32_t Take();
    void Release(std::uint32_t ref);
    StoredFormula& At(std::uint32_t ref) { return entries_[ref - 1]; }
    const StoredFormula& At(std::uint32_t ref) const { return entries_[ref - 1]; }
    template <typename F>
    void ForEachUsed(F&& f) {
        for (StoredFormula& e : entries_)
            if (e.used) f(e);
    }

  private:
    std::vector<StoredFormula> entries_;
    std::vector<std::uint32_t> free_;
};

}  // namespace qrv::sheet
