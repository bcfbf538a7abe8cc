/*
 * Runs produce_ on a worker thread ahead of the caller, holding at most `ahead` copied pieces that
 * Next hands out in order. One mutex and one condition variable serve both sides. A failure in
 * produce_ is kept and rethrown by Next after every queued piece has been taken.
 */
#include "sheet/piece_prefetcher.h"

namespace qrv::sheet {

PiecePrefetcher::PiecePrefetcher(const std::function<std::string_view()>& produce,
                                 std::size_t ahead)
    : produce_(produce), ahead_(ahead), worker_([this] { Run(); }) {}

PiecePrefetcher::~PiecePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

bool PiecePrefetcher::Next(std::string& piece) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !ready_.empty() || finished_; });
    if (ready_.empty()) {
        if (failure_) std::rethrow_exception(failure_);
        return false;
    }
    // The caller's previous string goes to spare_, where Run takes it as its next buffer and
    // reuses its capacity.
    spare_.swap(piece);
    piece.swap(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    return true;
}

void PiecePrefetcher::Run() {
    std::string next;
    try {
        for (;;) {
            // produce_ runs outside the lock, and its view is copied at once. An empty piece ends
            // the stream.
            std::string_view piece = produce_();
            if (piece.empty()) break;
            next.assign(piece);
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return ready_.size() < ahead_ || stop_; });
            if (stop_) return;
            ready_.push_back(std::move(next));
            next.clear();
            next.swap(spare_);
            changed_.notify_all();
        }
    } catch (...) {
        std::lock_guard lock(mutex_);
        failure_ = std::current_exception();
    }
    std::lock_guard lock(mutex_);
    finished_ = true;
    changed_.notify_all();
}

}  // namespace qrv::sheet
