#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneList.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "progress/DataManager.h"

using namespace platform;

namespace {

// World units across the screen, as the main camera shows them now.
float ShownWidth() {
    const Camera* camera = Camera::Main();
    return camera ? 2 * camera->HalfWidth() : 0;
}

float WidthOn(const std::string& scene, int width, int height) {
    testkit::TestWorld world;
    Dusklore::DataManager::Reset();
    EngineModuleOptions modules;
    modules.input = false;
    modules.ads.reset();
    EXPECT_TRUE(AddEngineModules(world.GetEngine(), std::move(modules)));
    Screen::SetSize(width, height);
    Status loaded = world.GetEngine().LoadSceneNow(scene);
    EXPECT_TRUE(loaded) << loaded.Error();
    world.Frames(2);
    return ShownWidth();
}

// A phone held upright, a tablet, a desktop window lying down: the same world width on each.
TEST(ShippedFraming, EveryStageAndTheMenuShowTheSameWidthOnEveryScreen) {
    auto list = SceneList::Load();
    ASSERT_TRUE(list) << list.Error();
    int framed = 0;
    for (const std::string& name : list->Names()) {
        if (name.rfind("Stage", 0) != 0 && name != "Menu") continue;
        SCOPED_TRACE(name);
        const float phone = WidthOn(name, 1080, 1920);
        EXPECT_GT(phone, 1.0f);
        EXPECT_NEAR(WidthOn(name, 1536, 2048), phone, 1e-3f);
        EXPECT_NEAR(WidthOn(name, 1920, 1080), phone, 1e-3f);
        ++framed;
    }
    EXPECT_GE(framed, 3);
}

}  // namespace
