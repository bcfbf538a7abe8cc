// A producer running ahead on a thread of its own: its pieces arrive in
// order, its failure arrives in its turn, and stopping early does not hang.
#include <gtest/gtest.h>

#include <stdexcept>

#include "sheet/piece_prefetcher.h"

namespace qrv::sheet {
namespace {

// Pieces "0", "1", ... up to `count`, then a failure when `fail` is set.
std::function<std::string_view()> Counting(int count, bool fail, std::string& buffer) {
    return [=, &buffer, next = 0]() mutable -> std::string_view {
        if (next == count) {
            if (fail) throw std::runtime_error("producer failed");
            return {};
        }
        buffer = std::to_string(next++);
        return buffer;
    };
}

TEST(PiecePrefetcher, PiecesArriveInOrderAndFailuresInTheirTurn) {
    struct Case {
        int count;
        bool fail;
    } cases[] = {{0, false}, {1, false}, {100, false}, {0, true}, {100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.fail ? " failing" : ""));
        std::string buffer;
        std::function<std::string_view()> produce = Counting(c.count, c.fail, buffer);
        PiecePrefetcher ahead(produce, 4);
        std::string piece;
        for (int i = 0; i < c.count; ++i) {
            ASSERT_TRUE(ahead.Next(piece));
            EXPECT_EQ(piece, std::to_string(i));
        }
        if (c.fail)
            EXPECT_THROW(ahead.Next(piece), std::runtime_error);
        else
            EXPECT_FALSE(ahead.Next(piece));
    }
}

TEST(PiecePrefetcher, StopsAProducerThatIsNotDone) {
    std::string buffer;
    std::function<std::string_view()> endless = [&]() -> std::string_view {
        buffer = "piece";
        return buffer;
    };
    PiecePrefetcher ahead(endless, 4);
    std::string piece;
    ASSERT_TRUE(ahead.Next(piece));
    EXPECT_EQ(piece, "piece");
}  // the destructor stops the producer

}  // namespace
}  // namespace qrv::sheet
