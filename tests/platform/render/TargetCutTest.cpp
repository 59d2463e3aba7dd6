/*
 * Cuts triangles to a 40 by 30 target with TargetCut::Cut and checks the result against geometry
 * worked out here. Cross gives signed areas; Covers reads from their signs whether a pixel centre
 * is inside, and Weights turns them into the shares by which colour and texture place are
 * recomputed. A second test checks that uncut triangles keep their place in the list.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/render/TargetCut.h"

namespace platform {
namespace {

constexpr float kWidth = 40;
constexpr float kHeight = 30;

SDL_Vertex Corner(float x, float y, Uint8 red, float u) {
    return {{x, y}, {red, 40, 200, 255}, {u, 1 - u}};
}

// Twice the signed area of a, b, c; its sign tells the side of a-b that c lies on.
float Cross(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Accepts either winding, and a point on an edge counts as inside, so a centre on the seam between
// two cut pieces is not lost.
bool Covers(const SDL_Vertex* t, SDL_FPoint p) {
    const float d0 = Cross(t[0].position, t[1].position, p);
    const float d1 = Cross(t[1].position, t[2].position, p);
    const float d2 = Cross(t[2].position, t[0].position, p);
    return (d0 >= 0 && d1 >= 0 && d2 >= 0) || (d0 <= 0 && d1 <= 0 && d2 <= 0);
}

// The weights of a, b and c that make p.
void Weights(const SDL_Vertex* t, SDL_FPoint p, float (&w)[3]) {
    const float whole = Cross(t[0].position, t[1].position, t[2].position);
    // A corner's weight is the area opposite it over the whole, so at corner a this is 1. The
    // signs cancel for either winding, but the triangle needs some area to divide by.
    w[0] = Cross(t[1].position, t[2].position, p) / whole;
    w[1] = Cross(t[2].position, t[0].position, p) / whole;
    w[2] = 1 - w[0] - w[1];
}

// Cut triangles cover the pixel centres of the target their triangle covered, no others, lie
// inside it, and carry the colour and texture place the triangle had at each new corner.
TEST(TargetCut, KeepsEveryCoveredPixelAndWhatTheCornersCarry) {
    const struct {
        const char* name;
        SDL_Vertex corners[3];
    } cases[] = {
        {"inside", {Corner(3, 4, 0, 0), Corner(30, 6, 250, 1), Corner(12, 25, 100, 0.5f)}},
        {"over the left", {Corner(-9, 4, 0, 0), Corner(20, 10, 250, 1), Corner(2, 27, 90, 0.3f)}},
        {"over two sides", {Corner(-5, -7, 0, 0), Corner(35, 3, 250, 1), Corner(6, 20, 90, 0.3f)}},
        {"round a corner", {Corner(30, 20, 0, 0), Corner(70, 24, 250, 1), Corner(33, 60, 9, 0.7f)}},
        {"over all four",
         {Corner(-50, -40, 0, 0), Corner(120, 15, 250, 1), Corner(-30, 90, 60, 0.2f)}},
        {"wholly outside",
         {Corner(-9, -9, 0, 0), Corner(-2, -8, 250, 1), Corner(-5, -1, 60, 0.2f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cut works in place, so it gets a copy and c.corners stays whole for the comparisons.
        std::vector<SDL_Vertex> cut(std::begin(c.corners), std::end(c.corners));
        TargetCut::Cut(cut, kWidth, kHeight);
        ASSERT_EQ(cut.size() % 3, 0u);
        for (const SDL_Vertex& v : cut) {
            EXPECT_TRUE(TargetCut::Inside(v, kWidth, kHeight))
                << v.position.x << ", " << v.position.y;
            float w[3];
            Weights(c.corners, v.position, w);
            float red = 0;
            float u = 0;
            for (int k = 0; k < 3; ++k) {
                red += w[k] * c.corners[k].color.r;
                u += w[k] * c.corners[k].tex_coord.x;
            }
            // Colour is stored in whole steps, so rounding may cost up to one; the texture place
            // is a float and held closer.
            EXPECT_NEAR(v.color.r, red, 1.0f);
            EXPECT_NEAR(v.tex_coord.x, u, 1e-4f);
        }
        for (int y = 0; y < static_cast<int>(kHeight); ++y) {
            for (int x = 0; x < static_cast<int>(kWidth); ++x) {
                const SDL_FPoint centre{x + 0.5f, y + 0.5f};
                bool covered = false;
                // Adding to i keeps an empty list out of the loop, where size() - 2 would wrap
                // round.
                for (std::size_t i = 0; i + 2 < cut.size(); i += 3)
                    covered |= Covers(&cut[i], centre);
                EXPECT_EQ(covered, Covers(c.corners, centre)) << x << ", " << y;
            }
        }
    }
}

TEST(TargetCut, LeavesTrianglesInsideAsTheyAreInTheirOrder) {
    std::vector<SDL_Vertex> triangles{
        Corner(1, 1, 0, 0),   Corner(9, 1, 1, 0),   Corner(1, 9, 2, 0),
        Corner(-4, 2, 3, 0),  Corner(8, 2, 4, 0),   Corner(2, 8, 5, 0),
        Corner(20, 20, 6, 0), Corner(30, 20, 7, 0), Corner(20, 29, 8, 0)};
    const std::vector<SDL_Vertex> before = triangles;
    TargetCut::Cut(triangles, kWidth, kHeight);
    // The middle triangle crosses the left edge and may become several, so the last is found from
    // the end: with 12 corners it starts at 9, not 6.
    ASSERT_GE(triangles.size(), 9u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(triangles[k].color.r, before[k].color.r);
        EXPECT_EQ(triangles[triangles.size() - 3 + k].position.x, before[6 + k].position.x);
        EXPECT_EQ(triangles[triangles.size() - 3 + k].color.r, before[6 + k].color.r);
    }
}

}  // namespace
}  // namespace platform
