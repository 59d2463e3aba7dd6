/*
 * Checks how long the state of the engine's global services lasts: it is reset with a new engine
 * but survives a change of scene. One engine is observed and then disturbed, and a second one in
 * the same process is observed the same way and compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/storage/Preferences.h"

using namespace platform;

namespace {

EngineStatic<std::string> gColour{"Black"};
const DateTime kFixedDate{2026, 1, 2, 3, 4, 5, 0};

// What a run leaves behind in the engine's services.
struct Trace {
    int firstInstanceId = 0;
    std::vector<float> randoms;
    float timeScale = 0;
    double gameTime = 0;
    int preference = 0;
    std::string colour;
    bool clockFixed = false;
    bool hasCamera = false;
    int screenWidth = 0;
};

// Must run first on a fresh world, because it takes the first instance number and the first random
// values. It also makes the scene that Disturb needs.
Trace Observe(testkit::TestWorld& world) {
    Trace t;
    t.firstInstanceId = world.NewScene().CreateObject("First").InstanceId();
    for (int i = 0; i < 3; ++i) t.randoms.push_back(Random::Value());
    t.timeScale = Time::TimeScale();
    t.gameTime = Time::GameTime();
    t.preference = Preferences::GetInt("services-test", 7);
    t.colour = gColour.Value();
    t.clockFixed = Clock::Now().Ticks() == kFixedDate.Ticks();
    t.hasCamera = Camera::Main() != nullptr;
    t.screenWidth = Screen::Width();
    return t;
}

// Changes what Observe reads. The frames have to run before the time scale becomes 0, or game time
// would not advance and its reset would go untested.
void Disturb(testkit::TestWorld& world) {
    world.GetScene().CreateObject("Cam").AddComponent<Camera>();
    for (int i = 0; i < 10; ++i) world.GetScene().CreateObject("More");
    world.Frames(5);
    Time::SetTimeScale(0);
    Random::Reseed(99);
    Preferences::SetInt("services-test", 3);
    gColour = "White";
    Clock::SetNow(kFixedDate);
    Screen::SetSize(100, 200);
}

TEST(ServicesTest, ASecondEngineInTheSameProcessStartsFromCleanServices) {
    // Lives outside the block so that it survives the first world, which must be gone before the
    // second is made.
    Trace first;
    {
        testkit::TestWorld world;
        first = Observe(world);
        Disturb(world);
        // Shows that the disturbance took effect; without it the comparisons below could pass
        // trivially.
        EXPECT_EQ(gColour.Value(), "White");
        EXPECT_EQ(Time::TimeScale(), 0);
    }
    testkit::TestWorld world;
    const Trace second = Observe(world);
    EXPECT_EQ(second.firstInstanceId, first.firstInstanceId) << "instance numbers seed emitters";
    EXPECT_EQ(second.randoms, first.randoms);
    EXPECT_EQ(second.timeScale, 1);
    EXPECT_EQ(second.gameTime, 0);
    // 7 is the fallback given to GetInt, so reading it means that the stored 3 is gone.
    EXPECT_EQ(second.preference, 7) << "unsaved preferences go with their engine";
    EXPECT_EQ(second.colour, "Black");
    EXPECT_FALSE(second.clockFixed);
    EXPECT_FALSE(second.hasCamera);
    EXPECT_EQ(second.screenWidth, Screen::kDefaultWidth);
}

TEST(ServicesTest, StateOutlivesSceneLoadsOfOneEngine) {
    testkit::TestWorld world;
    world.NewScene("One");
    Time::SetTimeScale(0.5f);
    gColour = "White";
    world.NewScene("Two");
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(gColour.Value(), "White");
}

}  // namespace
