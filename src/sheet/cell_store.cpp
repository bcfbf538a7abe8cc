/*
 * Keeps texts in one character buffer, marked off by end offsets, and interns repeats through a
 * hash-to-id map. Formula entries are handed out by reference numbers, and released references are
 * reused before new entries are added.
 */
#include "sheet/cell_store.h"

#include <functional>
#include <limits>

#include "qrvvesmar/error.h"

namespace qrv::sheet {
namespace {

void CheckRoom(std::size_t held, std::size_t more) {
    // Offsets are stored as uint32, so the held and added character counts must fit in that type
    // together.
    if (held + more > std::numeric_limits<std::uint32_t>::max())
        throw Error(errnum::kOverflow, "The workbook holds more text than it can");
}

}  // namespace

std::uint32_t StringPool::Add(std::string_view text) {
    CheckRoom(chars_.size(), text.size());
    chars_.append(text);
    ends_.push_back(static_cast<std::uint32_t>(chars_.size()));
    return size() - 1;
}

std::uint32_t StringPool::Intern(std::string_view text) {
    // Only one id is kept per hash: a different text with a colliding hash is added again on each
    // call and is never entered in the map.
    std::uint64_t hash = std::hash<std::string_view>()(text);
    auto found = interned_.find(hash);
    if (found != interned_.end() && View(found->second) == text) return found->second;
    std::uint32_t id = Add(text);
    if (found == interned_.end()) interned_.emplace(hash, id);
    return id;
}

std::uint32_t StringPool::Append(const StringPool& other) {
    CheckRoom(chars_.size(), other.chars_.size());
    auto first = size();
    // The other pool's ends are shifted by the old character count; with 10 characters held, its
    // end 3 becomes 13. Appended texts are not entered in the intern map.
    auto offset = static_cast<std::uint32_t>(chars_.size());
    chars_.append(other.chars_);
    ends_.reserve(ends_.size() + other.ends_.size());
    for (std::uint32_t end : other.ends_) ends_.push_back(offset + end);
    return first;
}

std::uint32_t FormulaStore::Take() {
    if (free_.empty()) {
        entries_.emplace_back();
        entries_.back().used = true;
        // The reference is the new entry count, so references start at 1.
        return static_cast<std::uint32_t>(entries_.size());
    }
    std::uint32_t ref = free_.back();
    free_.pop_back();
    At(ref).used = true;
    return ref;
}

void FormulaStore::Release(std::uint32_t ref) {
    StoredFormula& e = At(ref);
    // Resetting to a default entry clears used and the stored formula before the reference is
    // offered again by Take.
    e = StoredFormula{};
    free_.push_back(ref);
}

}  // namespace qrv::sheet
