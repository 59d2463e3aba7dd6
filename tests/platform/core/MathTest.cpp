#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/core/Math.h"

namespace platform {
namespace {

TEST(Vector2Test, NormalizedIsZeroUpToALengthOfOneHundredThousandthInclusive) {
    struct Case {
        Vector2 v;
        Vector2 unit;
    };
    const std::vector<Case> cases = {
        {{0.00001f, 0}, {0, 0}},      // exactly the threshold: no direction
        {{0, -0.00001f}, {0, 0}},     // the same length the other way
        {{0.0000101f, 0}, {1, 0}},    // just above it: a direction
        {{0, -0.0000101f}, {0, -1}},  //
        {{3, 4}, {0.6f, 0.8f}},       // an ordinary length
        {{0, 0}, {0, 0}},             // nothing at all
    };
    for (const Case& c : cases) {
        const Vector2 n = c.v.Normalized();
        EXPECT_NEAR(n.x, c.unit.x, 1e-6) << c.v.x << "," << c.v.y;
        EXPECT_NEAR(n.y, c.unit.y, 1e-6) << c.v.x << "," << c.v.y;
    }
}

// Colours reach the screen through this rounding on every vertex; any value where it parts
// from the library's would change pixels.
TEST(MathTest, ChannelByteRoundsAsTheLibraryDoes) {
    const auto library = [](float v) {
        const float scaled = math::Clamp01(v) * 255.0f;
        return std::isnan(scaled) ? 0 : static_cast<int>(std::lround(scaled));
    };
    const std::vector<float> edges = {0.0f,
                                      -0.0f,
                                      -1.0f,
                                      1.0f,
                                      2.0f,
                                      std::numeric_limits<float>::infinity(),
                                      -std::numeric_limits<float>::infinity(),
                                      std::numeric_limits<float>::quiet_NaN(),
                                      std::numeric_limits<float>::denorm_min(),
                                      0.5f / 255.0f,
                                      std::nextafter(0.5f / 255.0f, 0.0f),
                                      std::nextafter(0.5f / 255.0f, 1.0f),
                                      std::nextafter(1.0f, 0.0f)};
    for (const float v : edges) EXPECT_EQ(math::ChannelByte(v), library(v)) << v;
    // The floats about each half step, where a rounding that is off by an ulp would show.
    for (int k = 0; k < 256; ++k) {
        float v = (static_cast<float>(k) + 0.5f) / 255.0f;
        for (int i = 0; i < 64; ++i) v = std::nextafter(v, 0.0f);
        for (int i = 0; i < 128; ++i, v = std::nextafter(v, 2.0f))
            ASSERT_EQ(math::ChannelByte(v), library(v)) << v;
    }
}

}  // namespace
}  // namespace platform
