/*
 * Runs the game headless on one stage with the overview switched on, then loads the saved picture
 * and judges it by pixel colour. RunGame is driven through its Options alone, with the data
 * folder, log and picture all under one temporary directory. IsWallColoured picks out the pixels
 * that are then counted for each quarter.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Game.h"
#include "TestWorld.h"
#include "platform/render/SceneLightSources.h"

namespace {

namespace fs = std::filesystem;

bool IsWallColoured(std::uint32_t argb) {
    const platform::Color wall = platform::SceneLightSources::kWallColor;
    // Only the low eight bits count, so callers may leave higher channels in place: 0xff204060 >>
    // 16 is 0xff20, read as 0x20. The tolerance of 0.03 is a little over 7 steps of 255.
    const auto near = [](std::uint32_t channel, float want) {
        return std::fabs(static_cast<float>(channel & 0xffu) / 255.0f - want) < 0.03f;
    };
    return near(argb >> 16, wall.r) && near(argb >> 8, wall.g) && near(argb, wall.b);
}

// Stage 2 is a maze seen only by clapping; its overview, three frames in and with no clap
// yet, shows the walls in every quarter of a picture as large as an overview's.
TEST(Overview, AHeadlessPictureShowsTheWholeStageLit) {
    const fs::path dir = testkit::MakeTempDir("overview");
    dusklore_app::Options o;
    o.headless = true;
    o.scene = "Stage2";
    o.frames = 3;
    o.overview = true;
    o.dataDir = dir.string();
    o.logFile = (dir / "log.txt").string();
    o.screenshot = (dir / "map.png").string();
    ASSERT_EQ(dusklore_app::RunGame(o), 0);

    SDL_Surface* loaded = IMG_Load(o.screenshot.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // Converting to one known 32-bit layout lets each pixel be read as a single integer, whatever
    // format the file loaded as.
    SDL_Surface* png = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(std::max(png->w, png->h), dusklore_app::kOverviewLongSide);
    EXPECT_GT(png->w, png->h) << "the maze is wider than high";
    std::array<int, 4> wallPixels{};
    for (int y = 0; y < png->h; ++y) {
        // Rows are stepped by pitch, which is in bytes and may exceed the width of the pixels.
        const auto* row = reinterpret_cast<const std::uint32_t*>(
            static_cast<const char*>(png->pixels) + y * png->pitch);
        for (int x = 0; x < png->w; ++x) {
            // Integer division numbers the quarters 0 to 3: in a 100 by 50 picture, x 75 and y 10
            // give 0 * 2 + 1 = 1, the top right.
            if (IsWallColoured(row[x])) ++wallPixels[(y * 2 / png->h) * 2 + x * 2 / png->w];
        }
    }
    const int quarter = png->w * png->h / 4;
    for (int q = 0; q < 4; ++q) EXPECT_GT(wallPixels[q], quarter / 50) << "quarter " << q;
    SDL_FreeSurface(png);
    fs::remove_all(dir);
}

}  // namespace
