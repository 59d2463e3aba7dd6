#include <gtest/gtest.h>

#include <vector>

#include "platform/window/FramePacer.h"

namespace platform {
namespace {

constexpr double kPeriod = 1.0 / 60;

// Runs frames that each take `work` seconds after their wait and gives when each began.
std::vector<double> FrameStarts(FramePacer& pacer, double& clock, const std::vector<double>& work) {
    std::vector<double> starts;
    for (double w : work) {
        clock += pacer.WaitBeforeFrame(clock);
        starts.push_back(clock);
        clock += w;
    }
    return starts;
}

TEST(FramePacer, QuickFramesBeginExactlyOnePeriodApart) {
    FramePacer pacer(kPeriod);
    double clock = 3.0;
    // Frames of uneven cost, all shorter than a period: a minute of them is 3600 frames.
    std::vector<double> work;
    for (int i = 0; i < 3600; ++i) work.push_back(0.002 + 0.001 * (i % 7));
    const std::vector<double> starts = FrameStarts(pacer, clock, work);
    for (std::size_t i = 1; i < starts.size(); ++i)
        ASSERT_NEAR(starts[i] - starts[i - 1], kPeriod, 1e-9) << "frame " << i;
}

TEST(FramePacer, ASlowFrameIsMadeUpByTheNextOnlyWithinAPeriod) {
    FramePacer pacer(kPeriod);
    double clock = 0;
    // The third frame takes 1.5 periods: the fourth begins at once, the fifth back on the
    // schedule. The sixth takes ten periods: the schedule starts afresh from the seventh.
    const std::vector<double> starts = FrameStarts(
        pacer, clock, {0.001, 0.001, 1.5 * kPeriod, 0.001, 0.001, 10 * kPeriod, 0.001, 0.001});
    EXPECT_NEAR(starts[3], starts[2] + 1.5 * kPeriod, 1e-9);
    EXPECT_NEAR(starts[4], 4 * kPeriod, 1e-9);
    EXPECT_NEAR(starts[6], starts[5] + 10 * kPeriod, 1e-9);
    EXPECT_NEAR(starts[7], starts[6] + kPeriod, 1e-9);
}

}  // namespace
}  // namespace platform
