#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/window/FramePacer.h"

namespace platform {
namespace {

constexpr double kPeriod = 1.0 / 60;

struct Frame {
    // Seconds of drawing before the frame waits for its turn.
    double draw;
    // Seconds that showing it takes once its turn has come (a driver that holds it back).
    double show = 0;
};

// Runs `frames` one after another on `clock` and gives when each was shown.
std::vector<double> ShownAt(FramePacer& pacer, double& clock, const std::vector<Frame>& frames) {
    std::vector<double> shown;
    for (const Frame& f : frames) {
        clock += f.draw;
        clock += pacer.WaitBeforeShowing(clock);
        clock += f.show;
        pacer.Shown(clock);
        shown.push_back(clock);
    }
    return shown;
}

TEST(FramePacer, FramesOfUnevenCostAreShownExactlyOnePeriodApart) {
    FramePacer pacer(kPeriod);
    double clock = 3.0;
    // A minute of frames that cost from 2 to 14 ms each, in no order: what the player sees
    // must not show it.
    std::vector<Frame> frames;
    for (int i = 0; i < 3600; ++i) frames.push_back({0.002 + 0.002 * ((i * 5) % 7)});
    const std::vector<double> shown = ShownAt(pacer, clock, frames);
    ASSERT_FALSE(pacer.DriverPaces());
    for (std::size_t i = FramePacer::kFreeFrames + 1; i < shown.size(); ++i)
        ASSERT_NEAR(shown[i] - shown[i - 1], kPeriod, 1e-9) << "frame " << i;
}

TEST(FramePacer, ALateFrameStartsTheScheduleAfreshWithoutABurst) {
    FramePacer pacer(kPeriod);
    double clock = 0;
    // Without vertical sync the pacer takes over after the first few frames.
    ShownAt(pacer, clock, std::vector<Frame>(FramePacer::kFreeFrames, {0.001}));
    ASSERT_FALSE(pacer.DriverPaces());
    // The third frame draws for 1.5 periods and the sixth for ten: each is shown when it is
    // done, and the one after it a period later less the margin, never at once to catch up.
    const std::vector<double> shown = ShownAt(
        pacer, clock,
        {{0.001}, {0.001}, {1.5 * kPeriod}, {0.001}, {0.001}, {10 * kPeriod}, {0.001}, {0.001}});
    EXPECT_NEAR(shown[1] - shown[0], kPeriod, 1e-9);
    EXPECT_NEAR(shown[2] - shown[1], 1.5 * kPeriod, 1e-9);
    EXPECT_NEAR(shown[3] - shown[2], kPeriod - FramePacer::kLateMargin, 1e-9);
    EXPECT_NEAR(shown[4] - shown[3], kPeriod, 1e-9);
    EXPECT_NEAR(shown[5] - shown[4], 10 * kPeriod, 1e-9);
    EXPECT_NEAR(shown[6] - shown[5], kPeriod - FramePacer::kLateMargin, 1e-9);
    EXPECT_NEAR(shown[7] - shown[6], kPeriod, 1e-9);
}

// Showing waits for the display's next refresh, which comes a little more often than the
// period the display reports (60.2 Hz against 60): the pacer must leave the pace to the driver,
// or its schedule drifts past a refresh and a frame shows one refresh late. A driver that stops
// holding frames hands the pace back.
TEST(FramePacer, VerticalSyncKeepsThePaceWhileTheDriverHoldsFrames) {
    FramePacer pacer(kPeriod);
    const double refresh = 1 / 60.2;
    double clock = 0.0096;
    bool vsync = true;
    std::vector<double> shown;
    for (int i = 0; i < 1200; ++i) {
        if (i == 900) vsync = false;
        clock += 0.003 + 0.001 * (i % 5);
        clock += pacer.WaitBeforeShowing(clock);
        if (vsync) clock = std::ceil(clock / refresh - 1e-9) * refresh;
        pacer.Shown(clock);
        shown.push_back(clock);
    }
    for (std::size_t i = 1; i < 900; ++i)
        ASSERT_NEAR(shown[i] - shown[i - 1], refresh, 1e-9) << "frame " << i;
    EXPECT_FALSE(pacer.DriverPaces());
    for (std::size_t i = 900 + FramePacer::kFreeFrames + 1; i < shown.size(); ++i)
        ASSERT_NEAR(shown[i] - shown[i - 1], kPeriod, 1e-9) << "frame " << i;
}

}  // namespace
}  // namespace platform
