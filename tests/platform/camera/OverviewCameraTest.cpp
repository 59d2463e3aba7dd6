#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FixtureScenes.h"
#include "TestWorld.h"
#include "platform/camera/CameraRig.h"
#include "platform/camera/OverviewCamera.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

// The overview fixture's bounds (see SceneBoundsTest): 22.924 units wide, 15 high.
const SceneBounds kFixtureBounds{{-10.5f, -7}, {12.42404f, 8}};

struct ScreenCase {
    std::string name;
    int width;
    int height;
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.name;
}

// On any screen shape the overview wins over a follow camera and a virtual camera that both
// hold the main camera on the player, and frames the whole scene with the margin on its
// tighter side.
class OverviewFraming : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(OverviewFraming, HoldsTheWholeSceneWithTheMarginOnItsTighterSide) {
    const ScreenCase& c = GetParam();
    testkit::FixtureScenes assets{{{"Overview", testkit::FixturePath("scenes/Overview.json")}}};
    testkit::TestWorld world;
    Screen::SetSize(c.width, c.height);
    world.GetEngine().AddModule<CameraRig>();
    world.GetEngine().AddModule<OverviewCamera>();
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Overview"));
    world.Frames(3);

    const Camera& camera = *Camera::Main();
    EXPECT_FLOAT_EQ(camera.GetTransform().Rotation(), 0);
    const Vector2 centre = camera.GetTransform().Position();
    EXPECT_NEAR(centre.x, kFixtureBounds.Centre().x, 1e-4f);
    EXPECT_NEAR(centre.y, kFixtureBounds.Centre().y, 1e-4f);
    for (Vector2 corner : {kFixtureBounds.min, kFixtureBounds.max,
                           Vector2{kFixtureBounds.min.x, kFixtureBounds.max.y},
                           Vector2{kFixtureBounds.max.x, kFixtureBounds.min.y}}) {
        const Vector2 p = camera.WorldToScreen(corner);
        EXPECT_GE(p.x, 0) << corner.x << ", " << corner.y;
        EXPECT_LE(p.x, c.width) << corner.x << ", " << corner.y;
        EXPECT_GE(p.y, 0) << corner.x << ", " << corner.y;
        EXPECT_LE(p.y, c.height) << corner.x << ", " << corner.y;
    }
    const Vector2 size = kFixtureBounds.Size();
    const float gapAcross = camera.HalfWidth() - size.x / 2;
    const float gapUp = camera.orthographicSize - size.y / 2;
    EXPECT_NEAR(std::min(gapAcross, gapUp), OverviewCamera::kMargin * size.x, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Screens, OverviewFraming,
                         ::testing::Values(
                             // wider than the scene: its height sets the lens
                             ScreenCase{"Landscape", 400, 200},
                             // narrower: its width does
                             ScreenCase{"Portrait", 200, 400}, ScreenCase{"Square", 300, 300}),
                         [](const auto& info) { return info.param.name; });

// Given a picture size, the screen takes the scene's shape with its margin as it loads:
// 24.758 by 16.834 units at 800 pixels along the longer side.
TEST(OverviewCamera, GivesAnOffScreenPictureTheScenesShape) {
    testkit::FixtureScenes assets{{{"Overview", testkit::FixturePath("scenes/Overview.json")}}};
    testkit::TestWorld world;
    Screen::SetSize(1080, 1920);
    const auto& overview = world.GetEngine().AddModule<OverviewCamera>(800);
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Overview"));
    ASSERT_TRUE(overview.Bounds());
    EXPECT_EQ(Screen::Width(), 800);
    EXPECT_EQ(Screen::Height(), 544);
    const OverviewCamera::Size tall = OverviewCamera::PictureSize({{0, 0}, {1, 3}}, 1600);
    EXPECT_EQ(tall.height, 1600);
    EXPECT_EQ(tall.width, 612);  // 1.24 / 3.24 of it, with 0.12 on each side
}

// A scene of a single point is still shown a unit across, not infinitely close.
TEST(OverviewCamera, NeverZoomsInPastTheLeastSpan) {
    const OverviewCamera::View view = OverviewCamera::Framing({{2, 3}, {2, 3}}, 2.0f);
    EXPECT_EQ(view.centre, (Vector2{2, 3}));
    EXPECT_FLOAT_EQ(view.orthographicSize, OverviewCamera::kMinimumSpan / 2);
}

}  // namespace
}  // namespace platform
