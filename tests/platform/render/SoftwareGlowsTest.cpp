#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>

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

}  // namespace
}  // namespace platform
