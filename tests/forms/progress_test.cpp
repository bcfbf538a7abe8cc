// The progress a long operation reports reaches the view at its start, at
// each further hundredth and at its end.
#include "forms/progress.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace qrv {
namespace {

using Reports = std::vector<std::pair<std::int64_t, std::int64_t>>;

Reports ReportAll(std::int64_t total) {
    Reports heard;
    SetProgressObserver(
        [&](std::int64_t done, std::int64_t all) { heard.emplace_back(done, all); });
    for (std::int64_t done = 0; done <= total; ++done) ReportProgress(done, total);
    SetProgressObserver(nullptr);
    return heard;
}

TEST(Progress, TheViewHearsTheStartEachHundredthAndTheEnd) {
    Reports few = ReportAll(3);
    EXPECT_EQ(few, (Reports{{0, 3}, {1, 3}, {2, 3}, {3, 3}}));
    Reports many = ReportAll(1000);
    ASSERT_EQ(many.size(), 101u);
    for (std::size_t i = 0; i < many.size(); ++i)
        EXPECT_EQ(many[i], std::make_pair(static_cast<std::int64_t>(10 * i), std::int64_t{1000}));
    EXPECT_TRUE(ReportAll(0).empty());
    ReportProgress(1, 2);  // without an observer: nothing to tell, nothing fails
}

}  // namespace
}  // namespace qrv
