/*
 * Checks that a camera turns screen pixels into world points and back, for an upright and a turned
 * screen. Each case sets the screen size, places the camera off the origin, and compares the
 * centre and two opposite corners with points worked out from the camera's position, its half
 * height and the aspect.
 */
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace {

using namespace platform;

struct ScreenCase {
    const char* name;
    int width;
    int height;
};

class ScreenToWorld : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenToWorld, MapsCornersAndCentreAtDepthZero) {
    testkit::TestWorld world;
    Scene& scene = world.NewScene("Camera");
    Screen::SetSize(GetParam().width, GetParam().height);
    SceneObject& o = scene.CreateObject("Main Camera");
    o.GetTransform().SetPosition({3, -2});
    auto* camera = o.AddComponent<Camera>();
    camera->orthographicSize = 4;
    ASSERT_EQ(Camera::Main(), camera);
    const float w = static_cast<float>(GetParam().width);
    const float h = static_cast<float>(GetParam().height);
    // Half the height is 4 units whatever the shape; the width follows the aspect.
    const float halfWidth = 4 * w / h;
    // Screen y runs upwards, with {0, 0} at the bottom-left. The bottom edge is -2 - 4 = -6 and
    // the top -2 + 4 = 2 in both cases, while the half width is 4 * 1080 / 1920 = 2.25 upright and
    // about 7.11 turned.
    const Vector2 centre = camera->ScreenToWorld({w / 2, h / 2});
    const Vector2 bottomLeft = camera->ScreenToWorld({0, 0});
    const Vector2 topRight = camera->ScreenToWorld({w, h});
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, -2, 1e-4f);
    EXPECT_NEAR(bottomLeft.x, 3 - halfWidth, 1e-4f);
    EXPECT_NEAR(bottomLeft.y, -6, 1e-4f);
    EXPECT_NEAR(topRight.x, 3 + halfWidth, 1e-4f);
    EXPECT_NEAR(topRight.y, 2, 1e-4f);
    // The way back must undo the way there. The tolerance is wider here because it is in pixels,
    // not world units.
    const Vector2 back = camera->WorldToScreen(camera->ScreenToWorld({w * 0.25f, h * 0.8f}));
    EXPECT_NEAR(back.x, w * 0.25f, 1e-2f);
    EXPECT_NEAR(back.y, h * 0.8f, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenToWorld,
                         ::testing::Values(ScreenCase{"Upright", 1080, 1920},
                                           ScreenCase{"Turned", 1920, 1080}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
