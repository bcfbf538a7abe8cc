// LineSequence: stable identities for the rows (or the columns) of a sheet.
//
// References in formulas, defined names and merged ranges hold line ids, not
// positions. Inserting or deleting lines only changes this sequence; a
// reference finds its current position through PositionOf. That makes an
// insert cost O(edits so far) instead of O(references).
//
// The sequence always holds exactly `limit` lines, as a sheet always has its
// full grid: an insert pushes the last lines off the end, a delete appends
// fresh lines there. A line that was deleted or pushed off has no position.
// Before the first edit, line id p is at position p.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace qrv::sheet {

using LineId = std::int64_t;

class LineSequence {
  public:
    explicit LineSequence(std::int64_t limit);

    std::int64_t limit() const { return limit_; }
    bool edited() const { return runs_.size() != 1 || runs_[0].first != 1; }

    // REQUIRES: 1 <= position <= limit().
    LineId IdAt(std::int64_t position) const;
    // The 1-based position of the line, or nullopt when it was removed.
    std::optional<std::int64_t> PositionOf(LineId id) const;

    // REQUIRES: 1 <= position <= limit(), count >= 1.
    void Insert(std::int64_t position, std::int64_t count);
    // Removes lines position .. position + count - 1 (clipped to the limit).
    void Delete(std::int64_t position, std::int64_t count);

  private:
    struct Run {
        LineId first;  // ids first .. first + count - 1, in order
        std::int64_t count;
    };

    // Index of the run holding `position` and the position of its first line.
    std::pair<std::size_t, std::int64_t> Locate(std::int64_t position) const;
    // Splits so that a run starts exactly at `position` (<= limit + 1); returns its index.
    std::size_t SplitAt(std::int64_t position);
    void Append(LineId first, std::int64_t count);
    void RemoveTail(std::int64_t count);
    void BuildIndex() const;

    std::int64_t limit_;
    LineId next_id_;
    std::vector<Run> runs_;

    // Lookup index by id, rebuilt lazily after an edit: runs sorted by their
    // first id, each with the position of its first line.
    struct IndexEntry {
        LineId first;
        std::int64_t count;
        std::int64_t position;
    };
    mutable std::vector<IndexEntry> index_;
    mutable bool index_valid_ = false;
};

}  // namespace qrv::sheet
