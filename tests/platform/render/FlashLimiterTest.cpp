/*
 * Measures how the flash limiter tames a strobe and how it treats a steady light. Lights are built
 * afresh for each frame, passed through the limiter, which changes them in place, and then judged
 * by the light level in each window of the view or by their alpha. The limiter remembers earlier
 * frames, so the order of calls matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/FlashLimiter.h"

using namespace platform;

namespace {

// A strobe: the whole view under full light for 0.1 s, then dark for 0.1 s, five times a second.
std::vector<LightPoint> Strobe(int frame) {
    if (frame % 2 == 1) return {};
    LightPoint l;
    l.position = {0, 0};
    l.lightRadius = 20;
    l.color = Color::White();
    return {l};
}

// Rises of a tenth of full light or more, in any window, over one second of 0.1 s frames.
int FlashesInASecond(bool limited) {
    // The switch belongs to no object and outlasts a test, so each measurement sets it for itself.
    FlashLimiter::SetEnabled(limited);
    // The view is 10 units high, twice the fixture's orthographicSize of 5, and 10 * 1080 / 1920 =
    // 5.625 wide, so the strobe's radius of 20 covers all of it.
    const Vector2 view{10.0f * Screen::Width() / Screen::Height(), 10.0f};
    std::vector<FlashLimiter::Levels> seen;
    for (int frame = 0; frame < 20; ++frame) {
        std::vector<LightPoint> lights = Strobe(frame);
        FlashLimiter::Limit(lights, 0.1f);
        seen.push_back(FlashLimiter::WindowLevels(lights, {0, 0}, view));
    }
    int most = 0;
    for (std::size_t k = 0; k < seen.front().size(); ++k) {
        int flashes = 0;
        // Frame 9 is a dark one, so the strobe's next lit frame, 10, counts as a rise.
        float low = seen[9][k];
        for (std::size_t f = 10; f < 20; ++f) {  // the second second, once the limiter settled
            // The low is the lowest level since the last counted rise. Unlimited, frames 10, 12,
            // 14, 16 and 18 each count, which gives 5. A slow climb adds up too: 0, 0.06, 0.12
            // counts once, at 0.12.
            if (seen[f][k] - low >= 0.1f) {
                ++flashes;
                low = seen[f][k];
            }
            low = std::min(low, seen[f][k]);
        }
        most = std::max(most, flashes);
    }
    return most;
}

class FlashLimiterTest : public ::testing::Test {
  protected:
    FlashLimiterTest() {
        Screen::SetSize(1080, 1920);
        camera_ = world_.NewScene().CreateObject("Camera").AddComponent<Camera>();
        camera_->orthographicSize = 5;
    }
    testkit::TestWorld world_;
    Camera* camera_ = nullptr;
};

TEST_F(FlashLimiterTest, AStrobeFlashesFiveTimesASecondUnlessLimited) {
    EXPECT_EQ(FlashesInASecond(false), 5);
    EXPECT_LE(FlashesInASecond(true), 3);
}

TEST_F(FlashLimiterTest, LightIsSoftenedNotRemoved) {
    FlashLimiter::SetEnabled(true);
    std::vector<LightPoint> dark;
    FlashLimiter::Limit(dark, 0.1f);  // starts from the dark
    float last = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Frame 0 is a lit one, so asking for it every time makes a steady light. It starts at
        // full alpha each time, so the alpha left after limiting is the share let through.
        std::vector<LightPoint> clap = Strobe(0);
        FlashLimiter::Limit(clap, 0.1f);
        ASSERT_EQ(clap.size(), 1u);
        EXPECT_GE(clap[0].color.a, last) << "a steady light grows in, frame " << frame;
        last = clap[0].color.a;
    }
    EXPECT_NEAR(last, 1.0f, 1e-5) << "and in the end shines fully";
    FlashLimiter::SetEnabled(false);
    std::vector<LightPoint> plain = Strobe(0);
    FlashLimiter::Limit(plain, 0.1f);
    EXPECT_EQ(plain[0].color.a, 1.0f) << "off: untouched";
}

}  // namespace
