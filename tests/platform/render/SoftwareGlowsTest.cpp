#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <vector>

#include "platform/render/PictureLibrary.h"
#include "platform/render/SoftwareGlows.h"

namespace platform {
namespace {

// A 16 × 16 surface of the renderer's own format, filled with one pixel value.
struct Surface {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888);
    // Only the soft discs' alphas are asked of it, which need no renderer.
    PictureLibrary pictures{nullptr};
    explicit Surface(std::uint32_t fill) { SDL_FillRect(s, nullptr, fill); }
    ~Surface() { SDL_FreeSurface(s); }
    // Pixel (x, y) from the top-left.
    std::uint32_t At(int x, int y) const {
        return static_cast<const std::uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
    }
};

// Two triangles that share a diagonal add their colour once to every pixel of the square they
// make, and nothing outside it.
TEST(SoftwareGlows, TrianglesSharingAnEdgeAddOnceEach) {
    Surface surface(0xff000000u);
    VertexBatch quad;
    const Color half{1, 0.5f, 0, 0.5f};
    // Pixels 4 to 11 across and down, from the bottom-left.
    const int base = quad.Next();
    quad.Add({4, 4}, half);
    quad.Add({12, 4}, half);
    quad.Add({12, 12}, half);
    quad.Add({4, 12}, half);
    quad.Quad(base, base + 1, base + 2, base + 3);
    SoftwareGlows(surface.s, surface.pictures).AddTriangles(quad);
    std::set<std::uint32_t> inside;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            if (x >= 4 && x < 12 && y >= 4 && y < 12)
                inside.insert(surface.At(x, y));
            else
                EXPECT_EQ(surface.At(x, y), 0xff000000u) << x << ", " << y;
        }
    }
    // Red 255 and green 128 times alpha 128, rounded down as the renderer does.
    EXPECT_EQ(inside, (std::set<std::uint32_t>{0xff804000u}));
}

// Adds saturate at full brightness and leave the surface's alpha as it was.
TEST(SoftwareGlows, AddsSaturateAndKeepAlpha) {
    Surface surface(0x40c0c0c0u);
    SoftwareGlows glows(surface.s, surface.pictures);
    const int diameter = 6;
    glows.AddDiscs({{{8, 8}, static_cast<float>(diameter), Color::White()},
                    {{8, 8}, static_cast<float>(diameter), Color::White()}});
    EXPECT_EQ(surface.At(7, 7), 0x40ffffffu);
    EXPECT_EQ(surface.At(0, 0), 0x40c0c0c0u);
}

// A disc is the soft disc at its size in whole pixels, tinted; one that reaches past the
// surface's edges is cut there.
TEST(SoftwareGlows, DiscIsTheSoftDiscTintedAndClipped) {
    Surface surface(0xff000000u);
    constexpr int kDiameter = 10;
    // Centred on the bottom-left corner pixel's corner: its top-right quarter shows.
    SoftwareGlows(surface.s, surface.pictures)
        .AddDiscs({{{0, 0}, static_cast<float>(kDiameter), Color{0, 0, 1, 1}}});
    for (int y = 11; y < 16; ++y) {
        for (int x = 0; x < 5; ++x) {
            const std::uint32_t alpha =
                PictureLibrary::SoftDiscAlpha(kDiameter, x + kDiameter / 2, y - 11);
            EXPECT_EQ(surface.At(x, y), 0xff000000u | alpha) << x << ", " << y;
        }
    }
    EXPECT_EQ(surface.At(6, 12), 0xff000000u);
    EXPECT_EQ(surface.At(2, 9), 0xff000000u);
}

// Pixel by pixel, as the renderer adds: the triangle's pixels are those whose centres lie
// inside it or on a top or left edge, their colour its corners' weighed by the centre's
// distances from the edges and cut to whole numbers, added times their alpha.
void AddTriangleByPixel(SDL_Surface* s, const VertexBatch::Vertex* corners) {
    const auto edge = [](float ax, float ay, float bx, float by, float px, float py) {
        return (bx - ax) * (py - ay) - (by - ay) * (px - ax);
    };
    const auto channel = [](float v) {
        return static_cast<float>(std::lround(math::Clamp01(v) * 255));
    };
    const auto height = static_cast<float>(s->h);
    float x[3];
    float y[3];
    float c[3][4];
    for (int k = 0; k < 3; ++k) {
        x[k] = corners[k].position.x;
        y[k] = height - corners[k].position.y;
        const Color& color = corners[k].color;
        c[k][0] = channel(color.r);
        c[k][1] = channel(color.g);
        c[k][2] = channel(color.b);
        c[k][3] = channel(color.a);
    }
    float area = edge(x[0], y[0], x[1], y[1], x[2], y[2]);
    if (area == 0) return;
    if (area < 0) {
        std::swap(x[1], x[2]);
        std::swap(y[1], y[2]);
        std::swap(c[1], c[2]);
        area = -area;
    }
    const auto topLeft = [&](int a, int b) { return (y[a] == y[b] && x[b] < x[a]) || y[b] < y[a]; };
    for (int py = 0; py < s->h; ++py) {
        for (int px = 0; px < s->w; ++px) {
            const float cx = static_cast<float>(px) + 0.5f;
            const float cy = static_cast<float>(py) + 0.5f;
            const float w[3] = {edge(x[1], y[1], x[2], y[2], cx, cy),
                                edge(x[2], y[2], x[0], y[0], cx, cy),
                                edge(x[0], y[0], x[1], y[1], cx, cy)};
            const bool rim[3] = {topLeft(1, 2), topLeft(2, 0), topLeft(0, 1)};
            bool in = true;
            for (int k = 0; k < 3; ++k) in = in && w[k] >= 0 && (w[k] != 0 || rim[k]);
            if (!in) continue;
            std::uint32_t v[4];
            for (int k = 0; k < 4; ++k) {
                v[k] = std::min(static_cast<std::uint32_t>(
                                    (w[0] * c[0][k] + w[1] * c[1][k] + w[2] * c[2][k]) / area),
                                255u);
            }
            auto& pixel = static_cast<std::uint32_t*>(s->pixels)[py * (s->pitch / 4) + px];
            std::uint32_t out = pixel & 0xff000000u;
            for (int k = 0; k < 3; ++k) {
                const int shift = 16 - 8 * k;
                out |= std::min(((pixel >> shift) & 0xff) + v[k] * v[3] / 255, 255u) << shift;
            }
            pixel = out;
        }
    }
}

// Triangles of every shape, slivers and ones reaching off the surface among them, add just
// what adding them pixel by pixel adds.
TEST(SoftwareGlows, TrianglesAddAsPixelByPixel) {
    std::mt19937 random(3);
    const auto real = [&](float lo, float hi) {
        return std::uniform_real_distribution<float>(lo, hi)(random);
    };
    for (int trial = 0; trial < 300; ++trial) {
        Surface fast(0xff203040u);
        Surface slow(0xff203040u);
        VertexBatch batch;
        VertexBatch::Vertex corners[3];
        const bool sliver = trial % 3 == 0;
        for (auto& v : corners) {
            v.position = {real(-8, 24), real(-8, 24)};
            if (sliver && &v != corners)
                v.position = corners[0].position + Vector2{real(-1, 1), real(-20, 20)};
            v.color = {real(-0.2f, 1.2f), real(0, 1), real(0, 1), real(0, 1)};
        }
        const int base = batch.Next();
        for (const auto& v : corners) batch.Add(v.position, v.color);
        batch.Triangle(base, base + 1, base + 2);
        SoftwareGlows(fast.s, fast.pictures).AddTriangles(batch);
        AddTriangleByPixel(slow.s, corners);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(fast.At(x, y), slow.At(x, y))
                    << "trial " << trial << " at " << x << ", " << y;
        }
    }
}

}  // namespace
}  // namespace platform
