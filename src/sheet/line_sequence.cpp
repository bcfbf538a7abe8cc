/*
 * Holds a sheet's lines as runs of consecutive ids in position order. Insert and Delete cut runs
 * at the edit's edges with SplitAt, place a run of fresh ids from next_id_, and trim or refill the
 * tail. IdAt walks the runs by position. PositionOf searches an index sorted by id, which each
 * edit marks stale and the next lookup rebuilds.
 */
#include "sheet/line_sequence.h"

#include <algorithm>

namespace qrv::sheet {

// Fresh ids start above the limit, so none of them equals an original id.
LineSequence::LineSequence(std::int64_t limit)
    : limit_(limit), next_id_(limit + 1), runs_{{1, limit}} {}

std::pair<std::size_t, std::int64_t> LineSequence::Locate(std::int64_t position) const {
    std::int64_t start = 1;
    for (std::size_t i = 0; i < runs_.size(); ++i) {
        if (position < start + runs_[i].count) return {i, start};
        start += runs_[i].count;
    }
    return {runs_.size(), start};
}

LineId LineSequence::IdAt(std::int64_t position) const {
    // For example, with runs {1,3},{11,2},{4,5}, position 5 lies in the second run, which starts
    // at 4, giving id 12.
    auto [i, start] = Locate(position);
    return runs_[i].first + (position - start);
}

std::size_t LineSequence::SplitAt(std::int64_t position) {
    auto [i, start] = Locate(position);
    // Position limit + 1 is past every run and needs no split.
    if (i == runs_.size() || start == position) return i;
    Run& run = runs_[i];
    std::int64_t head = position - start;
    Run tail{run.first + head, run.count - head};
    run.count = head;
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(i) + 1, tail);
    return i + 1;
}

void LineSequence::Append(LineId first, std::int64_t count) {
    if (!runs_.empty() && runs_.back().first + runs_.back().count == first)
        runs_.back().count += count;
    else
        runs_.push_back({first, count});
}

void LineSequence::RemoveTail(std::int64_t count) {
    while (count > 0) {
        Run& last = runs_.back();
        std::int64_t take = std::min(count, last.count);
        last.count -= take;
        count -= take;
        if (last.count == 0) runs_.pop_back();
    }
}

void LineSequence::Insert(std::int64_t position, std::int64_t count) {
    count = std::min(count, limit_ - position + 1);
    std::size_t at = SplitAt(position);
    // For example, with limit 10, inserting 2 at 4 gives {1,3},{11,2},{4,7}. The tail then drops
    // ids 9 and 10, leaving {1,3},{11,2},{4,5}.
    runs_.insert(runs_.begin() + static_cast<std::ptrdiff_t>(at), Run{next_id_, count});
    next_id_ += count;
    RemoveTail(count);
    index_valid_ = false;
}

void LineSequence::Delete(std::int64_t position, std::int64_t count) {
    count = std::min(count, limit_ - position + 1);
    std::size_t from = SplitAt(position);
    // For example, with limit 10, deleting 2 at 4 removes ids 4 and 5, and fresh ids 11 and 12
    // join 6..10 as one run {6,7}.
    std::size_t to = SplitAt(position + count);
    runs_.erase(runs_.begin() + static_cast<std::ptrdiff_t>(from),
                runs_.begin() + static_cast<std::ptrdiff_t>(to));
    Append(next_id_, count);
    next_id_ += count;
    index_valid_ = false;
}

void LineSequence::BuildIndex() const {
    index_.clear();
    index_.reserve(runs_.size());
    std::int64_t position = 1;
    for (const Run& run : runs_) {
        index_.push_back({run.first, run.count, position});
        position += run.count;
    }
    std::sort(index_.begin(), index_.end(),
              [](const IndexEntry& a, const IndexEntry& b) { return a.first < b.first; });
    index_valid_ = true;
}

std::optional<std::int64_t> LineSequence::PositionOf(LineId id) const {
    if (runs_.size() == 1 && runs_[0].first == 1) {
        if (id >= 1 && id <= limit_) return id;
        return std::nullopt;
    }
    if (!index_valid_) BuildIndex();
    auto it = std::upper_bound(index_.begin(), index_.end(), id,
                               [](LineId v, const IndexEntry& e) { return v < e.first; });
    // The run just before the first run starting above id is the only one that can hold it. For
    // example, with runs {1,3},{6,7}, id 5 is past {1,3} and so has no position.
    if (it == index_.begin()) return std::nullopt;
    --it;
    if (id >= it->first + it->count) return std::nullopt;
    return it->position + (id - it->first);
}

}  // namespace qrv::sheet
