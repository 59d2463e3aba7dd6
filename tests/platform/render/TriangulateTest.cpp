#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/render/Triangulate.h"

namespace platform {
namespace {

float Area(const std::vector<Vector2>& p) {
    float a = 0;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::fabs(a) * 0.5f;
}

float TriangleArea(Vector2 a, Vector2 b, Vector2 c) {
    return ((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
}

struct Case {
    std::string name;
    std::vector<Vector2> polygon;
    bool fills;
};

class TriangulateTest : public ::testing::TestWithParam<Case> {};

// The triangles cover the polygon exactly when they are all counter-clockwise, none overlaps
// and their areas add up to the polygon's: a wrong ear would stick out and break the sum.
TEST_P(TriangulateTest, TrianglesTileThePolygon) {
    const Case& c = GetParam();
    const auto triangles = Triangulate(c.polygon);
    if (!c.fills) {
        EXPECT_TRUE(triangles.empty());
        return;
    }
    ASSERT_FALSE(triangles.empty());
    EXPECT_LE(triangles.size(), c.polygon.size() - 2);
    float sum = 0;
    for (const auto& t : triangles) {
        const float a = TriangleArea(c.polygon[t[0]], c.polygon[t[1]], c.polygon[t[2]]);
        EXPECT_GT(a, 0) << "triangle is not counter-clockwise";
        sum += a;
    }
    EXPECT_NEAR(sum, Area(c.polygon), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriangulateTest,
    ::testing::Values(
        // A square, counter-clockwise.
        Case{"Square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true},
        // The same square clockwise, as colliders may list it.
        Case{"ClockwiseSquare", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true},
        // An L: the reflex corner at (1, 1) must not be clipped as an ear.
        Case{"ConcaveL", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, true},
        // A U whose notch reaches deep into it.
        Case{"DeepNotch", {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}, true},
        // A collinear point on an edge is no ear of its own.
        Case{"CollinearPoint", {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {0, 1}}, true},
        // Fewer than three points, or no area, give nothing to fill.
        Case{"TwoPoints", {{0, 0}, {1, 1}}, false}, Case{"Flat", {{0, 0}, {1, 0}, {2, 0}}, false}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace platform
