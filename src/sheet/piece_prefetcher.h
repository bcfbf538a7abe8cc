// Runs a producer of pieces (inflated bytes, generated XML) on a thread of
// its own, a few pieces ahead of the consumer, so that producing and
// consuming (parsing, deflating) share the machine's cores.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace qrv::sheet {

class PiecePrefetcher {
  public:
    // `produce` returns the next piece (valid until its next call), empty
    // after the last; it runs on the prefetching thread only, until it has
    // returned an empty piece or raised, or the prefetcher is destroyed.
    // At most `ahead` pieces wait to be asked for. REQUIRES: `produce`
    // outlives the prefetcher.
    PiecePrefetcher(const std::function<std::string_view()>& produce, std::size_t ahead);
    // Stops the producer after the piece it is making, and waits for it.
    ~PiecePrefetcher();
    PiecePrefetcher(const PiecePrefetcher&) = delete;
    PiecePrefetcher& operator=(const PiecePrefetcher&) = delete;

    // Moves the next piece into `piece` (whose memory the prefetcher may
    // reuse); false after the last. Raises what the producer raised, in
    // its turn.
    bool Next(std::string& piece);

  private:
    void Run();

    const std::function<std::string_view()>& produce_;
    std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> ready_;
    std::string spare_;  // a consumed piece's memory, for the next one
    bool finished_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread worker_;  // last: starts once the members above exist
};

}  // namespace qrv::sheet
