/*
 * Draws the same random triangles with SDL's software renderer and with SoftwareTriangles, and
 * demands that no pixel differ. Each trial builds vertices and indices from a seeded generator,
 * checks CanFill's answer against the colours used, and hands the lists to Pair::Differences,
 * which resets two equal surfaces, draws on each and counts mismatches. One Pair serves all trials
 * of a case, so every call has to overwrite both surfaces before it draws.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/render/SoftwareTriangles.h"

namespace platform {
namespace {

constexpr int kWidth = 97;
constexpr int kHeight = 83;
constexpr std::uint32_t kBackground = 0xff102030u;

// The renderer's own fill of triangles and the fill here, on two surfaces alike.
struct Pair {
    SDL_Surface* theirs =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* ours =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(theirs);
    SDL_Renderer* ourRenderer = SDL_CreateSoftwareRenderer(ours);
    // A software renderer draws into a surface it doesn't own, so the renderers go first and the
    // surfaces are freed by hand after them.
    ~Pair() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyRenderer(ourRenderer);
        SDL_FreeSurface(theirs);
        SDL_FreeSurface(ours);
    }
    // Pixels that differ after both fill (or blend) the triangles of `indices` inside `clip`
    // over pixels alike; -1 when the blend here declines them.
    int Differences(const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices,
                    const SDL_Rect& clip, bool blended) {
        std::uint32_t seed = 99;
        for (int y = 0; y < kHeight; ++y) {
            // The pitch is in bytes but the pointer steps in 32-bit pixels, hence the division:
            // with a pitch of 388, row 2 starts 194 pixels in.
            auto* a = static_cast<std::uint32_t*>(theirs->pixels) + y * theirs->pitch / 4;
            auto* b = static_cast<std::uint32_t*>(ours->pixels) + y * ours->pitch / 4;
            for (int x = 0; x < kWidth; ++x) {
                seed = seed * 1664525u + 1013904223u;
                a[x] = b[x] = blended ? seed : kBackground;
            }
        }
        // -1 is no pixel count, so the caller's check against 0 fails on a declined blend. The
        // surfaces are left unequal until the next call refills them.
        if (blended && !SoftwareTriangles::Blend(ourRenderer, ours, clip, vertices, indices))
            return -1;
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_SetRenderDrawBlendMode(renderer, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()),
                           indices.data(), static_cast<int>(indices.size()));
        SDL_RenderSetClipRect(renderer, nullptr);
        // SDL may hold draw calls back in a batch; without the flush the count below could read a
        // surface not yet drawn. Commands run in order, so the geometry still gets the clip lifted
        // above.
        SDL_RenderFlush(renderer);
        if (!blended) SoftwareTriangles::Fill(ours, clip, vertices, indices);
        int count = 0;
        for (int y = 0; y < kHeight; ++y) {
            const auto* a =
                static_cast<const std::uint32_t*>(theirs->pixels) + y * theirs->pitch / 4;
            const auto* b = static_cast<const std::uint32_t*>(ours->pixels) + y * ours->pitch / 4;
            for (int x = 0; x < kWidth; ++x) count += a[x] != b[x];
        }
        return count;
    }
};

// Mixed picks among the first three by number, 0 to 2, so they have to keep those places.
enum class Shape {
    // Three corners anywhere, some on whole pixels.
    Triangle,
    // An axis-aligned rectangle as two triangles sharing a diagonal, either one.
    SharedCorners,
    // The same, with the second triangle's corners apart from the first's (no rectangle).
    OwnCorners,
    // Any of these, several in a row, some of no height or width.
    Mixed,
};

struct Case {
    std::string name;
    Shape shape;
    int shapes;
    // Blended in one colour, any alpha, over pixels of every colour and alpha.
    bool blended = false;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class SoftwareTrianglesTest : public ::testing::TestWithParam<Case> {};

// Whatever the shapes and the clip, the fill (and the blend) here is pixel for pixel the
// renderer's.
TEST_P(SoftwareTrianglesTest, FillsAsTheRendererFills) {
    const Case& c = GetParam();
    // The fixed seed lets a failing trial repeat on the next run. All trials share this stream, so
    // an added or moved draw changes what follows it.
    std::mt19937 random(7);
    const auto real = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    const auto whole = [&](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const auto point = [&] {
        if (whole(0, 3) == 0)
            return SDL_FPoint{static_cast<float>(whole(-10, kWidth + 10)),
                              static_cast<float>(whole(-10, kHeight + 10))};
        return SDL_FPoint{real(-20, kWidth + 20), real(-20, kHeight + 20)};
    };
    Pair pair;
    for (int trial = 0; trial < 400; ++trial) {
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        // A blend takes one colour for all its triangles.
        const SDL_Color blend{static_cast<Uint8>(whole(0, 255)), static_cast<Uint8>(whole(0, 255)),
                              static_cast<Uint8>(whole(0, 255)), static_cast<Uint8>(whole(0, 255))};
        for (int n = 0; n < c.shapes; ++n) {
            // In a fill, blue holds the shape's number, so no two shapes share a colour and a
            // wrong drawing order shows where they overlap.
            const SDL_Color color = c.blended ? blend
                                              : SDL_Color{static_cast<Uint8>(whole(0, 255)),
                                                          static_cast<Uint8>(whole(0, 255)),
                                                          static_cast<Uint8>(n), 255};
            Shape shape = c.shape;
            if (shape == Shape::Mixed) shape = static_cast<Shape>(whole(0, 2));
            const int base = static_cast<int>(vertices.size());
            if (shape == Shape::Triangle) {
                for (int k = 0; k < 3; ++k) vertices.push_back({point(), color, {0, 0}});
                indices.insert(indices.end(), {base, base + 1, base + 2});
                continue;
            }
            const SDL_FPoint a = point();
            SDL_FPoint b = point();
            // One rectangle in five is at most 1.5 pixels wide and may miss every pixel centre:
            // from x 10.6 to 11.4 it lies between 10.5 and 11.5.
            if (whole(0, 4) == 0) b.x = a.x + real(0, 1.5f);
            if (c.shape == Shape::Mixed && whole(0, 5) == 0) b.y = a.y;
            const SDL_FPoint corners[4] = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
            // The turn picks the corner the list starts at, and so the diagonal from corner 0 to
            // 2: an even turn joins a and b, an odd one the other two.
            const int turn = whole(0, 3);
            for (int k = 0; k < 4; ++k)
                vertices.push_back({corners[(k + turn) % 4], color, {0, 0}});
            if (shape == Shape::OwnCorners) {
                for (int k = 0; k < 4; ++k)
                    vertices.push_back({corners[(k + turn) % 4], color, {0, 0}});
                // base + 4, 6 and 7 repeat the places of base, base + 2 and base + 3, so the
                // triangles meet along a diagonal without a common index.
                indices.insert(indices.end(),
                               {base, base + 1, base + 2, base + 4, base + 6, base + 7});
            } else if (whole(0, 1) == 0) {
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            } else {
                indices.insert(indices.end(),
                               {base + 1, base + 2, base + 3, base + 3, base, base + 1});
            }
        }
        // The clip may begin up to 5 pixels off the left or top and run past the right or bottom,
        // or miss the surface altogether.
        const SDL_Rect clip{whole(-5, kWidth / 2), whole(-5, kHeight / 2), whole(1, kWidth),
                            whole(1, kHeight)};
        // Fills are opaque here, so they have to be accepted; a blend's triangles are accepted
        // just when the random alpha is 255, and still go through Blend.
        ASSERT_EQ(SoftwareTriangles::CanFill(vertices, indices), !c.blended || blend.a == 255);
        ASSERT_EQ(pair.Differences(vertices, indices, clip, c.blended), 0) << "trial " << trial;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, SoftwareTrianglesTest,
                         ::testing::Values(Case{"Triangles", Shape::Triangle, 3},
                                           Case{"Rectangles", Shape::SharedCorners, 2},
                                           Case{"RectanglesOfOwnCorners", Shape::OwnCorners, 2},
                                           Case{"Mixed", Shape::Mixed, 10},
                                           Case{"Blended", Shape::Triangle, 4, true}),
                         [](const auto& info) { return info.param.name; });

// Only triangles of one opaque colour are filled as the renderer fills them.
TEST(SoftwareTriangles, CanFillOnlyOneOpaqueColourATriangle) {
    const SDL_Color red{255, 0, 0, 255};
    std::vector<SDL_Vertex> vertices(3, SDL_Vertex{{0, 0}, red, {0, 0}});
    EXPECT_TRUE(SoftwareTriangles::CanFill(vertices, {0, 1, 2}));
    vertices[2].color.a = 254;
    EXPECT_FALSE(SoftwareTriangles::CanFill(vertices, {0, 1, 2}));
    // Alpha is back at 255, so the single step in green is what has to cause the refusal.
    vertices[2].color = {255, 1, 0, 255};
    EXPECT_FALSE(SoftwareTriangles::CanFill(vertices, {0, 1, 2}));
}

}  // namespace
}  // namespace platform
