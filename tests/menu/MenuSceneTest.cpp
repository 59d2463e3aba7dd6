#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "menu/Dial.h"
#include "platform/camera/CameraRig.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/physics/Effector2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/window/Application.h"
#include "progress/DataManager.h"

using namespace platform;
using Dusklore::DataManager;

namespace {

// The shipped Menu scene as the game runs it headless, with the first two stages reached,
// fed by a script.
class MenuScene : public ::testing::Test {
  protected:
    void Start(const std::string& script, int reached = 2) {
        DataManager::Reset();
        for (int level = 1; level <= reached; ++level) {
            DataManager::GetStageData(level)->enabled = true;
        }
        DataManager::SetHighestLevel(reached);
        Engine& engine = world.GetEngine();
        auto parsed = InputScript::Parse(script, "menu script");
        ASSERT_TRUE(parsed) << parsed.Error();
        auto& input = engine.AddModule<InputModule>();
        input.ConnectScript(engine.AddModule<InputScriptModule>(std::move(*parsed)));
        engine.AddModule<PhysicsWorld>();
        engine.AddModule<ParticleModule>();
        engine.AddModule<CameraRig>();
        Status loaded = engine.LoadSceneNow("Menu");
        ASSERT_TRUE(loaded) << loaded.Error();
    }
    // Where a world point of the menu shows on the 1080 x 1920 screen.
    Vector2 OnScreen(Vector2 world) { return Camera::Main()->WorldToScreen(world); }
    std::vector<std::string> Story() const {
        std::vector<std::string> out;
        for (const std::string& l : world.LogLines()) {
            if (l.rfind("SelectedStage", 0) == 0 || l.rfind("Play button", 0) == 0 ||
                l.rfind("scene ", 0) == 0 || l == "setting transition text")
                out.push_back(l);
        }
        return out;
    }
    testkit::TestWorld world{50};
};

// A finger drawn a third of a turn clockwise round the wheel, let go, then a tap on play.
std::string TurnOnceAndPlay(Vector2 centre, Vector2 play) {
    std::string s;
    char line[96];
    const float r = 250;
    for (int i = 0; i <= 30; ++i) {
        const float a = (90.0f - 4.0f * i) * math::kDeg2Rad;
        std::snprintf(line, sizeof line, "%.2f mouse %s %.1f %.1f\n", 1.0 + 0.02 * i,
                      i == 0 ? "down" : "move", centre.x + r * std::cos(a),
                      centre.y + r * std::sin(a));
        s += line;
    }
    std::snprintf(line, sizeof line, "1.70 mouse up %.1f %.1f\n", centre.x, centre.y + r);
    s += line;
    std::snprintf(line, sizeof line, "4.00 mouse down %.1f %.1f\n4.10 mouse up %.1f %.1f\n", play.x,
                  play.y, play.x, play.y);
    s += line;
    return s;
}

TEST_F(MenuScene, TurningTheWheelToStageTwoAndPressingPlayLoadsIt) {
    // The menu's layout: the wheel's centre and the play button, in world units.
    const Vector2 dialAt{-1.3f, 2.4f};
    const Vector2 playAt{0, -7};
    // The camera shows 10 units across 1080 pixels, centred on the origin.
    const auto screen = [](Vector2 w) { return Vector2{540 + w.x * 108, 960 + w.y * 108}; };
    Start(TurnOnceAndPlay(screen(dialAt), screen(playAt)));
    world.Frames(1);
    ASSERT_NE(Camera::Main(), nullptr);
    EXPECT_NEAR(Camera::Main()->orthographicSize, 8.888889f, 1e-5f);
    EXPECT_EQ(OnScreen(dialAt), screen(dialAt));
    EXPECT_EQ(world.GetScene().Find("MenuUi/Info/StageTitle")->GetComponent<Text>()->text,
              "First Steps");

    world.Seconds(3.5);
    EXPECT_EQ(world.GetScene().Find("MenuUi/Info/StageTitle")->GetComponent<Text>()->text,
              "The Narrow Ways");
    world.Seconds(1);
    EXPECT_EQ(world.GetScene().Name(), "Menu");
    world.Seconds(2.1);
    EXPECT_EQ(world.GetScene().Name(), "Stage2");
    // The first physics step comes before the first frame hooks.
    EXPECT_EQ(Story(), (std::vector<std::string>{"SelectedStage: Stage1",
                                                 "scene 10 screen 1080:1920 orth 8.888889",
                                                 "SelectedStage: Stage2", "Play button touched",
                                                 // Stage 2 has started and shows its title.
                                                 "setting transition text"}));
}

// A finger going round at 120 degrees a second for a second and a half: the wheel picks up
// nearly the finger's speed, runs on a little when let go, and comes to rest on a stage.
TEST_F(MenuScene, TheWheelFollowsTheFingerWithInertiaAndSettlesOnAStage) {
    const Vector2 centre{540 - 1.3f * 108, 960 + 2.4f * 108};
    std::string script;
    char line[96];
    for (int i = 0; i <= 75; ++i) {
        const float a = (90.0f - 2.4f * i) * math::kDeg2Rad;
        std::snprintf(line, sizeof line, "%.2f mouse %s %.1f %.1f\n", 0.5 + 0.02 * i,
                      i == 0 ? "down" : "move", centre.x + 300 * std::cos(a),
                      centre.y + 300 * std::sin(a));
        script += line;
    }
    script += "2.02 mouse up 840 960\n";
    Start(script, 8);
    auto* dial = world.GetScene().Find("Dial")->GetComponent<Rigidbody2D>();
    world.Seconds(2.0);
    EXPECT_LT(dial->AngularVelocity(), -0.8f * 120);
    EXPECT_GT(dial->AngularVelocity(), -1.2f * 120);
    const float atRelease = dial->GetTransform().Rotation();
    world.Seconds(1.5);
    const float rest = dial->GetTransform().Rotation();
    EXPECT_LT(rest, atRelease) << "no run-on after the finger let go";
    EXPECT_NEAR(std::fabs(dial->AngularVelocity()), 0.0f, 15.0f);
    const float offLabel = std::remainder(rest, 45.0f);
    EXPECT_NEAR(offLabel, 0.0f, 1.0f);
}

// A gamepad's stick (or a shoulder, or an arrow key) turns the wheel as a finger does, and the
// selection point lets go while it turns.
TEST_F(MenuScene, TheStickAndTheShouldersTurnTheWheel) {
    Start("1.0 stick 1 0\n2.0 stick 0 0\n4.0 key down LeftShoulder\n5.0 key up LeftShoulder\n", 8);
    auto* dial = world.GetScene().Find("Dial")->GetComponent<Rigidbody2D>();
    auto* selector = world.GetScene().Find("Selector")->GetComponent<Effector2D>();
    ASSERT_NE(dial, nullptr);
    world.Seconds(1.5);
    EXPECT_LT(dial->AngularVelocity(), -5) << "right: clockwise";
    EXPECT_FALSE(selector->Enabled());
    world.Seconds(2.0);
    EXPECT_TRUE(selector->Enabled()) << "at rest again the selection point pulls";
    world.Seconds(1.0);
    EXPECT_GT(dial->AngularVelocity(), 5) << "the left shoulder: anticlockwise";
}

TEST_F(MenuScene, EscapeAsksWhetherToQuitAndTheSettingsOpenFromTheMenu) {
    Start(
        "1.0 key down Escape\n1.1 key up Escape\n2.0 key down Escape\n2.1 key up Escape\n"
        "3.0 key down Escape\n3.1 key up Escape\n");
    SceneObject* prompt = world.GetScene().Find("MenuUi/QuitPrompt");
    ASSERT_NE(prompt, nullptr);
    world.Seconds(1.5);
    EXPECT_TRUE(prompt->ActiveSelf());
    world.Seconds(1.0);
    EXPECT_FALSE(prompt->ActiveSelf()) << "Escape again puts it away";
    world.Seconds(1.0);
    ASSERT_TRUE(prompt->ActiveSelf());
    ASSERT_TRUE(world.GetScene().Find("MenuUi/QuitPrompt/No")->GetComponent<Button>()->Press());
    EXPECT_FALSE(prompt->ActiveSelf());
    EXPECT_FALSE(Application::QuitRequested());
    ASSERT_TRUE(world.GetScene().Find("MenuUi/SettingsButton")->GetComponent<Button>()->Press());
    EXPECT_TRUE(world.GetScene().Find("Settings/Panel")->ActiveSelf());
    prompt->SetActive(true);
    ASSERT_TRUE(world.GetScene().Find("MenuUi/QuitPrompt/Yes")->GetComponent<Button>()->Press());
    EXPECT_TRUE(Application::QuitRequested());
}

}  // namespace
