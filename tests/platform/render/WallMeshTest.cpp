#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/render/LitArea.h"
#include "platform/render/WallMesh.h"

namespace platform {
namespace {

using Pieces = std::vector<std::pair<float, float>>;

// A box from its lower-left and upper-right corners, counter-clockwise.
std::vector<Vector2> Box(Vector2 lo, Vector2 hi) {
    return {{lo.x, lo.y}, {hi.x, lo.y}, {hi.x, hi.y}, {lo.x, hi.y}};
}

struct PieceCase {
    std::string name;
    std::vector<std::vector<Vector2>> others;
    Pieces expected;
};

void PrintTo(const PieceCase& c, std::ostream* os) {
    *os << c.name;
}

class UncoveredPiecesTest : public ::testing::TestWithParam<PieceCase> {};

// The top edge of a box from (0, 1) to (2, 1), against the shapes around it.
TEST_P(UncoveredPiecesTest, OfTheTopEdgeOfABox) {
    const PieceCase& c = GetParam();
    std::vector<const std::vector<Vector2>*> others;
    for (const auto& o : c.others) others.push_back(&o);
    const Pieces got = WallMesh::UncoveredPieces({0, 1}, {2, 1}, others);
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        // A covering shape reaches out by the tolerance: a fraction of it along the edge.
        EXPECT_NEAR(got[i].first, c.expected[i].first, WallMesh::kCoverTolerance) << i;
        EXPECT_NEAR(got[i].second, c.expected[i].second, WallMesh::kCoverTolerance) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, UncoveredPiecesTest,
    ::testing::Values(
        // Nothing near it: the whole edge is rim.
        PieceCase{"Alone", {Box({5, 5}, {6, 6})}, {{0, 1}}},
        // A box stacked on top shares the whole edge: no rim, so no seam.
        PieceCase{"SharedWhole", {Box({0, 1}, {2, 3})}, {}},
        // A box on top over its right half: rim on the left half only.
        PieceCase{"SharedHalf", {Box({1, 1}, {4, 2})}, {{0, 0.5f}}},
        // A post standing in the middle cuts the rim in two.
        PieceCase{"PostInTheMiddle", {Box({0.8f, 0.5f}, {1.2f, 3})}, {{0, 0.4f}, {0.6f, 1}}},
        // A box a hair above (within the tolerance) still counts as touching...
        PieceCase{"HairAbove", {Box({0, 1.005f}, {2, 3})}, {}},
        // ...one a clear gap above does not.
        PieceCase{"GapAbove", {Box({0, 1.05f}, {2, 3})}, {{0, 1}}},
        // A covered stretch shorter than the rim is wide leaves no dot of rim beside it.
        PieceCase{"SliverLeft", {Box({0.02f, 1}, {2, 2})}, {}}),
    [](const auto& info) { return info.param.name; });

TEST(LitAreaRects, JoinRunsOfTheSameColumnsAndCutAtTheRim) {
    // 100 x 70 pixels in tiles of 32: 4 columns, 3 rows, the last ones cut to 4 and 6 pixels.
    LitArea area(100, 70, 32);
    // A disc over the first two columns of the first two rows...
    area.AddDisc(32, 32, 10);
    // ...and one in the bottom-right corner tile.
    area.AddDisc(99, 69, 1);
    const std::vector<LitArea::Rect> rects = area.Rects();
    const std::vector<LitArea::Rect> expected = {{0, 0, 64, 64}, {96, 64, 4, 6}};
    EXPECT_EQ(rects, expected);
    // A disc whose square reaches a tile diagonally but whose round does not leaves it dark.
    LitArea corner(64, 64, 32);
    corner.AddDisc(20, 20, 15);
    EXPECT_TRUE(corner.Lit(0, 0));
    EXPECT_FALSE(corner.Lit(1, 1));
    EXPECT_TRUE(corner.Lit(1, 0));
}

// A box counts as all lit only when every tile it reaches is, and it stays on the target.
TEST(LitAreaAllLit, EveryTileTheBoxReachesIsLit) {
    LitArea area(100, 70, 32);
    area.AddDisc(32, 32, 10);
    EXPECT_TRUE(area.AllLit(5, 5, 63.9f, 63.9f));
    // The right edge in the third column, which is dark.
    EXPECT_FALSE(area.AllLit(5, 5, 64, 60));
    // Off the target's left edge.
    EXPECT_FALSE(area.AllLit(-1, 5, 20, 20));
}

}  // namespace
}  // namespace platform
