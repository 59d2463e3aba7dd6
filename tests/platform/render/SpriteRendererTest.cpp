#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "TestWorld.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderModule.h"
#include "platform/render/RenderSources.h"
#include "platform/render/SpriteRenderer.h"

namespace platform {
namespace {

struct Case {
    std::string name;
    bool geometry;
    bool lit;
    bool enabled;
    bool visible;
};

class SpriteRendererTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        Screen::SetSize(200, 200);
        render_ = &world_.GetEngine().AddModule<RenderModule>();
        Scene& scene = world_.NewScene();
        scene.CreateObject("Camera").AddComponent<Camera>()->orthographicSize = 5;
    }
    void TearDown() override { RenderSources::Remove(light_); }

    Color Centre() const { return render_->PixelAt(100, 100); }

    testkit::TestWorld world_;
    RenderModule* render_ = nullptr;
    int light_ = 0;
};

TEST_P(SpriteRendererTest, ShowsWhenOnAndLitOrNotLevel) {
    const Case& c = GetParam();
    auto* sprite = world_.GetScene().CreateObject("Box").AddComponent<SpriteRenderer>();
    sprite->color = {1, 0, 0, 1};
    sprite->size = {2, 2};
    sprite->geometry = c.geometry;
    sprite->SetEnabled(c.enabled);
    if (c.lit) {
        light_ = RenderSources::AddLightProvider([](std::vector<LightPoint>& out) {
            out.push_back({{0, 0}, 0, 3, Color::White(), true, {}});
        });
    }
    world_.Frames(1);
    const Color centre = Centre();
    if (c.visible) {
        EXPECT_GT(centre.r, 0.9f);
        EXPECT_LT(centre.g, 0.1f);
    } else {
        // Where the light falls, the faint floor shows in the sprite's place.
        EXPECT_NEAR(centre.r, c.lit ? WorldPass::kFloorColor.r : 0.0f, 0.02f);
    }
}

INSTANTIATE_TEST_SUITE_P(States, SpriteRendererTest,
                         ::testing::Values(
                             // An ordinary sprite shows whether or not light reaches it.
                             Case{"PlainInTheDark", false, false, true, true},
                             // Switched off, nothing is drawn.
                             Case{"PlainSwitchedOff", false, false, false, false},
                             // Level geometry stays black until light reaches it...
                             Case{"GeometryInTheDark", true, false, true, false},
                             // ...and shows where it does (the light's centre is at full strength).
                             Case{"GeometryLit", true, true, true, true},
                             // Switched off, lit geometry is gone too.
                             Case{"GeometryLitSwitchedOff", true, true, false, false}),
                         [](const auto& info) { return info.param.name; });

TEST(SpriteRendererOrder, HigherSortingOrderDrawsOnTop) {
    testkit::TestWorld world;
    Screen::SetSize(200, 200);
    auto& render = world.GetEngine().AddModule<RenderModule>();
    Scene& scene = world.NewScene();
    scene.CreateObject("Camera").AddComponent<Camera>();
    // Created first but ordered above: scene order alone would hide it.
    auto* top = scene.CreateObject("Top").AddComponent<SpriteRenderer>();
    top->color = {0, 0, 1, 1};
    top->sortingOrder = 2;
    auto* below = scene.CreateObject("Below").AddComponent<SpriteRenderer>();
    below->color = {0, 1, 0, 1};
    below->sortingOrder = 1;
    world.Frames(1);
    EXPECT_GT(render.PixelAt(100, 100).b, 0.9f);
    top->sortingOrder = 0;
    world.Frames(1);
    EXPECT_GT(render.PixelAt(100, 100).g, 0.9f);
}

}  // namespace
}  // namespace platform
