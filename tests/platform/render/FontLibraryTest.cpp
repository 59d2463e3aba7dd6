#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/render/FontLibrary.h"

using namespace platform;

namespace {

// Widths are remembered between frames: asked again, at another size, after a frame without
// them or after a frame with them, a text measures what it measures the first time.
TEST(FontLibrary, RememberedWidthsAreTheWidthsOfTheirSize) {
    testkit::TestWorld world;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        FontLibrary fonts(renderer);
        const std::string text = "Claps 20";
        const int small = fonts.Width(text, 12);
        const int large = fonts.Width(text, 36);
        ASSERT_GT(small, 0);
        // Three times the size is about three times as wide, not the size asked for first.
        EXPECT_NEAR(large, 3 * small, small / 2);
        EXPECT_EQ(fonts.Width(text, 12), small);
        EXPECT_LT(fonts.Width("Claps 2", 12), small);
        EXPECT_EQ(fonts.Width("", 12), 0);
        fonts.EndFrame();
        EXPECT_EQ(fonts.Width(text, 36), large) << "asked for in the frame before";
        fonts.EndFrame();
        fonts.EndFrame();
        EXPECT_EQ(fonts.Width(text, 12), small) << "forgotten and measured again";
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
}

}  // namespace
