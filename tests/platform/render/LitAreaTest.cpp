#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <random>
#include <vector>

#include "platform/render/LitArea.h"

namespace platform {
namespace {

// Whether a disc reaches a tile: the tile's nearest point lies within the radius, and the
// tile holds a point of the disc's bounding box (tiles take their left and top borders only),
// which reaches onto the target.
bool DiscReachesTile(float x, float y, float radius, int column, int row, int tile, int width,
                     int height) {
    if (x + radius < 0 || y + radius < 0 || x - radius >= width || y - radius >= height)
        return false;
    const auto in = [&](float centre, int index) {
        return index >= static_cast<int>(std::floor((centre - radius) / tile)) &&
               index <= static_cast<int>(std::floor((centre + radius) / tile));
    };
    if (!in(x, column) || !in(y, row)) return false;
    const float x0 = static_cast<float>(column * tile);
    const float y0 = static_cast<float>(row * tile);
    const float dx = std::max({x0 - x, 0.0f, x - (x0 + tile)});
    const float dy = std::max({y0 - y, 0.0f, y - (y0 + tile)});
    return dx * dx + dy * dy <= radius * radius;
}

// Discs large and small, on the target, off its rims and on tile borders, light exactly the
// tiles they reach.
TEST(LitAreaDisc, LightsExactlyTheTilesItReaches) {
    constexpr int kWidth = 270;
    constexpr int kHeight = 478;
    constexpr int kTile = 32;
    const struct {
        float x, y, radius;
    } fixed[] = {
        {0, 0, 0},      {32, 64, 0},      {32, 64, 31.9f}, {135, 239, 400},     {-40, 100, 45},
        {300, 500, 60}, {100, -10, 9.5f}, {64, 96, 32},    {63.99f, 0.01f, 64},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> along(-80, 560);
    std::uniform_real_distribution<float> size(0, 200);
    std::vector<std::array<float, 3>> discs;
    for (const auto& d : fixed) discs.push_back({d.x, d.y, d.radius});
    for (int i = 0; i < 300; ++i) discs.push_back({along(random), along(random), size(random)});
    for (const auto& [x, y, radius] : discs) {
        LitArea lit(kWidth, kHeight, kTile);
        lit.AddDisc(x, y, radius);
        for (int row = 0; row * kTile < kHeight; ++row) {
            for (int column = 0; column * kTile < kWidth; ++column) {
                ASSERT_EQ(lit.Lit(column, row),
                          DiscReachesTile(x, y, radius, column, row, kTile, kWidth, kHeight))
                    << "disc at " << x << ", " << y << " of radius " << radius << ", tile "
                    << column << ", " << row;
            }
        }
    }
}

}  // namespace
}  // namespace platform
