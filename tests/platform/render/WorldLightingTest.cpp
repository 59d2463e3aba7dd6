#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <utility>

#include "FixtureScenes.h"
#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/SceneLightSources.h"
#include "platform/render/WallMesh.h"
#include "platform/render/WorldPass.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiModule.h"

namespace platform {
namespace {

float Brightness(Color c) {
    return std::max({c.r, c.g, c.b});
}

// The render demo fixture scene: a burst of light points at the origin next to a wall at x 1..2,
// and far walls (top at y 5, left at x -4.35) beyond any light's reach.
class WorldLightingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Screen::SetSize(270, 480);
        render_ = &world_.GetEngine().AddModule<RenderModule>();
        ASSERT_TRUE(render_->Ready());
        const Status loaded = world_.GetEngine().LoadSceneNow("RenderDemo");
        ASSERT_TRUE(loaded) << loaded.Error();
        // 1.5 s: the cover has cleared, the second burst's ring is 0.75 units out.
        world_.Seconds(1.5);
    }

    Color At(Vector2 worldPoint) const {
        const Vector2 p = Camera::Main()->WorldToScreen(worldPoint);
        return render_->PixelAt(static_cast<int>(p.x), static_cast<int>(p.y));
    }

    testkit::FixtureScenes assets_{
        {{"RenderDemo", testkit::FixturePath("scenes/RenderDemo.json")}}};
    testkit::TestWorld world_;
    RenderModule* render_ = nullptr;
};

TEST_F(WorldLightingTest, BurstLightsTheNearWallAndLeavesFarWallsBlack) {
    // The near wall's face beside the ring is lit in the wall's grey times the light's blue.
    const Color face = At({1.1f, 0});
    EXPECT_GT(Brightness(face), 0.25f);
    EXPECT_GT(face.b, face.r);
    // The same wall beyond the light's reach, and the far walls, stay as dark as the void.
    for (Vector2 dark :
         {Vector2{1.5f, 2.9f}, Vector2{0, 5}, Vector2{-4.35f, 0}, Vector2{-4.35f, -3}}) {
        EXPECT_LT(Brightness(At(dark)), 0.02f) << dark.x << ", " << dark.y;
    }
}

// Fully lit, every wall and geometry sprite shows in its own colour, lights or none, and the
// floor in the floor's: the picture's light is white all over. A wall's face is its colour
// times the face shade, flecks of grain up to 28 % lighter or darker.
TEST_F(WorldLightingTest, FullyLitShowsEveryWallInItsOwnColour) {
    render_->SetFullyLit(true);
    render_->DrawNow();
    const float face = WallMesh::kFaceShade;
    const Color wall{0.8f * face, 0.8f * face, 0.85f * face, 1};
    const struct {
        Vector2 at;
        Color expected;
        float tolerance;
    } cases[] = {
        {{0, 5}, wall, 0.3f},                            // the far top wall
        {{-4.35f, -3}, wall, 0.3f},                      // the far left wall, low down
        {{1.5f, 2.9f}, wall, 0.3f},                      // the near wall out of the light
        {{0.4f, -2.5f}, {0.6f, 0.55f, 0.5f, 1}, 0.03f},  // a sprite of the geometry
        {{-3, 3}, WorldPass::kFloorColor, 0.03f},        // bare floor far from the lights
    };
    for (const auto& c : cases) {
        const Color got = At(c.at);
        for (auto [channel, want] : {std::pair{got.r, c.expected.r}, std::pair{got.g, c.expected.g},
                                     std::pair{got.b, c.expected.b}})
            EXPECT_NEAR(channel, want, want * c.tolerance + 0.01f) << c.at.x << ", " << c.at.y;
    }
    // Switched back, the far walls are as dark as before.
    render_->SetFullyLit(false);
    render_->DrawNow();
    EXPECT_LT(Brightness(At({0, 5})), 0.02f);
}

TEST_F(WorldLightingTest, AHiddenInterfaceIsNotDrawn) {
    const SceneObject* pause = world_.GetScene().Find("Hud/Pause");
    ASSERT_NE(pause, nullptr);
    const Vector2 centre = UiLayout::RectOf(*pause).Centre();
    const auto pixel = [&] {
        render_->DrawNow();
        return render_->PixelAt(static_cast<int>(centre.x), static_cast<int>(centre.y));
    };
    EXPECT_GT(Brightness(pixel()), 0.15f);
    UiModule::SetInterfaceHidden(true);
    EXPECT_LT(Brightness(pixel()), 0.02f);
}

TEST_F(WorldLightingTest, ScreenshotIsTheDrawnFrame) {
    const std::string dir = testkit::MakeTempDir("shot");
    const std::string path = dir + "/frame.png";
    ASSERT_TRUE(render_->SaveScreenshot(path));
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 270);
    EXPECT_EQ(png->h, 480);
    SDL_FreeSurface(png);
    EXPECT_FALSE(render_->SaveScreenshot(dir + "/missing/frame.png"));
    std::filesystem::remove_all(dir);
}

// Drawing only the saved frames draws those of the series and, on request, the present one.
TEST_F(WorldLightingTest, OnlySavedFramesAreDrawnWhenAsked) {
    const std::string dir = testkit::MakeTempDir("series");
    render_->DrawOnlySavedFrames();
    const int before = render_->FramesDrawn();
    world_.Frames(10);
    EXPECT_EQ(render_->FramesDrawn(), before);
    render_->SaveScreenshotsEvery(dir, 4);
    world_.Frames(8);
    EXPECT_EQ(render_->FramesDrawn(), before + 2);
    render_->DrawNow();
    EXPECT_EQ(render_->FramesDrawn(), before + 3);
    std::filesystem::remove_all(dir);
}

// Two wall boxes of a shipped stage, a narrow column standing under a wider shelf, drawn fully
// lit at the scale of a stage's overview picture: the column's top meets the shelf's bottom at
// a T, where the two faces once left a hairline of the void between them.
TEST(WallSeams, BoxesMeetingEdgeToEdgeShowNoSeam) {
    testkit::FixtureScenes assets{{{"Seam", testkit::FixturePath("scenes/Seam.json")}}};
    testkit::TestWorld world;
    Screen::SetSize(1600, 1106);
    RenderModule& render = world.GetEngine().AddModule<RenderModule>();
    world.GetEngine().AddModule<SceneLightSources>();
    ASSERT_TRUE(render.Ready());
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Seam"));
    render.SetFullyLit(true);
    world.Frames(1);
    render.DrawNow();
    const Camera& camera = *Camera::Main();
    const Vector2 seam = camera.WorldToScreen({0.25f, -3});
    const float face = Brightness(render.PixelAt(
        static_cast<int>(seam.x), static_cast<int>(camera.WorldToScreen({0.25f, -4}).y)));
    ASSERT_GT(face, 0.2f);
    const int left = static_cast<int>(camera.WorldToScreen({0.12f, -3}).x);
    const int right = static_cast<int>(camera.WorldToScreen({0.38f, -3}).x);
    for (int y = static_cast<int>(seam.y) - 3; y <= static_cast<int>(seam.y) + 3; ++y) {
        for (int x = left; x <= right; ++x)
            EXPECT_GT(Brightness(render.PixelAt(x, y)), face * 0.6f) << x << ", " << y;
    }
}

}  // namespace
}  // namespace platform
