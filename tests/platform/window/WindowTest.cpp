#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/render/DebugOverlay.h"
#include "platform/window/FrameStats.h"
#include "platform/window/WindowFit.h"

namespace {

using namespace platform;

TEST(WindowFit, PortraitWithRoomToSpareOnEveryDisplay) {
    const struct {
        WindowSize usable;
        WindowSize expected;
    } cases[] = {
        {{1920, 1040}, {526, 936}},   // a 1080p desktop with a task bar: 0.9 of the height
        {{1440, 870}, {440, 783}},    // the 900-pixel screen that cut the HUD off at 960
        {{2560, 1400}, {708, 1260}},  // a large display
        {{600, 1000}, {506, 900}},    // tall: the height decides
        {{800, 1600}, {720, 1280}},   // taller still: the width decides
        {{200, 300}, {270, 480}},     // tiny: never below the smallest readable window
    };
    for (const auto& c : cases) {
        const WindowSize got = FitPortraitWindow(c.usable);
        EXPECT_EQ(got.width, c.expected.width) << c.usable.width << "x" << c.usable.height;
        EXPECT_EQ(got.height, c.expected.height) << c.usable.width << "x" << c.usable.height;
        if (c.usable.height > 540) {
            EXPECT_LE(got.height, c.usable.height * 0.9 + 1);
            EXPECT_LE(got.width, c.usable.width * 0.9 + 1);
        }
    }
}

TEST(FrameStats, MeanOverTheLastFramesAndTheLongest) {
    FrameStats stats;
    EXPECT_EQ(stats.FramesPerSecond(), 0);
    for (int i = 0; i < 200; ++i) stats.AddFrame(1.0 / 60);
    stats.AddFrame(0.05);
    EXPECT_NEAR(stats.MeanFrameSeconds(), (59.0 / 60 + 0.05) / 60, 1e-9) << "last 60 frames";
    EXPECT_NEAR(stats.LongestFrameSeconds(), 0.05, 1e-12);
    testkit::TestWorld world;
    DebugOverlay overlay;
    stats.Describe(overlay);
    ASSERT_EQ(overlay.Lines().size(), 2u);
    EXPECT_EQ(overlay.Lines()[0].text, "58 FPS   frame 17.2 ms (longest 50.0 ms)");
    EXPECT_EQ(overlay.Lines()[1].text, "0 particles   0 bodies");
}

}  // namespace
