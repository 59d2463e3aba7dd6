#include <gtest/gtest.h>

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

}  // namespace
}  // namespace platform
