/*
 * Tests that nested WaitCursor scopes show the hourglass once and restore the pointer once, and
 * that an extra EndWait throws.
 */
#include "forms/wait_cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "qrvvesmar/error.h"

namespace qrv {
namespace {

TEST(WaitCursor, NestedCursorsShowOneHourglass) {
    std::vector<MousePointer> shown;
    SetMousePointerObserver([&](MousePointer p) { shown.push_back(p); });
    {
        WaitCursor outer;
        { WaitCursor inner; }
        EXPECT_EQ(ScreenMousePointer(), MousePointer::Hourglass);
    }
    // The expected list holds exactly two changes, so the inner scope must add none.
    EXPECT_EQ(shown, (std::vector<MousePointer>{MousePointer::Hourglass, MousePointer::Default}));
    EXPECT_THROW(EndWait(), Error);
    SetMousePointerObserver(nullptr);
}

}  // namespace
}  // namespace qrv
