/*
 * Plays timed input scripts against the loaded first stage and checks the game at moments chosen
 * between the scripted events. Start resets progress, hands the parsed script to the engine
 * modules and then loads the scene. From there world.Seconds moves time on, and the waits in a
 * test add up, so a check lines up with the script by the running total. The dead zone test calls
 * the stick mapping directly and needs no world.
 */
#include <gtest/gtest.h>

#include <string>

#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/particles/ParticleSystem.h"
#include "player/Clap.h"
#include "player/GyroControl.h"
#include "player/Player.h"
#include "player/StickControl.h"
#include "progress/DataManager.h"
#include "stage/Stage.h"

using namespace platform;
using Dusklore::GyroControl;
using Dusklore::Player;
using Dusklore::StickControl;

namespace {

// The real first stage with a keyboard, a gamepad and a window, fed by a script.
class DesktopControls : public ::testing::Test {
  protected:
    void Start(const std::string& script) {
        Dusklore::DataManager::Reset();
        auto parsed = InputScript::Parse(script, "desktop.input");
        ASSERT_TRUE(parsed) << parsed.Error();
        EngineModuleOptions modules;
        modules.script = std::move(*parsed);
        ASSERT_TRUE(AddEngineModules(world.GetEngine(), std::move(modules)));
        ASSERT_TRUE(world.GetEngine().LoadSceneNow("Stage1"));
    }
    // Looks the player up anew and dereferences it, so Start must have loaded the scene before
    // this or TheStage is called.
    Player& ThePlayer() { return *world.GetScene().FindComponent<Player>(); }
    Dusklore::Stage& TheStage() { return *ThePlayer().stage; }
    bool MenuShown() { return world.GetScene().Find("Hud/PauseMenu")->ActiveSelf(); }

    testkit::TestWorld world{50};
};

TEST_F(DesktopControls, LosingFocusPausesAndOnlyThePlayerResumes) {
    Start(
        "1.0 focus lost\n"
        "1.5 focus gained\n"
        "2.5 key down Escape\n"
        "2.6 key up Escape\n"
        "3.5 key down Escape\n"
        "3.6 key up Escape\n");
    // The waits add up to 0.9, 1.2, 2.1, 2.6 and 3.6 seconds: before the loss at 1.0, after it,
    // after the gain at 1.5, then after the Escape presses at 2.5 and 3.5.
    world.Seconds(0.9);
    EXPECT_FALSE(TheStage().IsPaused());
    world.Seconds(0.3);
    EXPECT_TRUE(TheStage().IsPaused());
    EXPECT_TRUE(MenuShown());
    world.Seconds(0.9);  // focus is back: still paused
    EXPECT_TRUE(TheStage().IsPaused());
    world.Seconds(0.5);  // Escape resumes
    EXPECT_FALSE(TheStage().IsPaused());
    EXPECT_FALSE(MenuShown());
    world.Seconds(1.0);  // and pauses again
    EXPECT_TRUE(TheStage().IsPaused());
    EXPECT_TRUE(MenuShown());
}

// A stick deflection steers as the same tilt does, through the whole input layer.
TEST_F(DesktopControls, StickSteersAsTiltDoes) {
    Start("0.5 stick 0.5 0\n2.0 stick 0.1 0\n");
    world.Seconds(1.0);
    const Vector3 expected = GyroControl::Translation({0.5f * GyroControl::playzone, 0}, 1);
    EXPECT_NEAR(ThePlayer().Speed(), expected.XY().Magnitude(), 1e-4);
    EXPECT_GT(ThePlayer().GetTransform().Position().x, 0.2f) << "walked east";
    world.Seconds(1.5);
    EXPECT_EQ(ThePlayer().Speed(), 0) << "a stick at rest inside the dead zone";
}

TEST(StickControl, DeadZoneAndSpeedBands) {
    // Inside the dead zone the stick leaves the steering to others; past it, the tilt mapping.
    EXPECT_FALSE(StickControl::Translation({0.15f, 0}, 1));
    ASSERT_TRUE(StickControl::Translation({0.16f, 0}, 1));
    EXPECT_NEAR(StickControl::Translation({0, -1}, 1)->y, -1, 1e-6) << "full deflection";
    // The second argument limits the length: 0.6 is past 0.4, so the result stops at 0.4.
    EXPECT_NEAR(StickControl::Translation({0, 0.6f}, 0.4f)->y, 0.4f, 1e-6) << "stealth cap";
}

TEST_F(DesktopControls, SpaceHeldAndReleasedClapsAtThePlayer) {
    Start("1.0 key down Space\n1.5 key up Space\n");
    auto* clap = world.GetScene().FindComponent<Dusklore::Clap>();
    ASSERT_NE(clap, nullptr);
    // Sums over all the echolocators, so particles from any one of them count as a clap.
    const auto clapped = [&] {
        int particles = 0;
        for (const ParticleSystem* e : clap->echolocators) particles += e->ParticleCount();
        return particles;
    };
    // 1.4 seconds falls between the press at 1.0 and the release at 1.5; the next wait ends at
    // 1.7.
    world.Seconds(1.4);
    EXPECT_EQ(clapped(), 0) << "held, not yet let go";
    world.Seconds(0.3);
    EXPECT_GT(clapped(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0)) << "the press is let go";
}

}  // namespace
