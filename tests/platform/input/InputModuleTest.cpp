#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScriptModule.h"

namespace {

using namespace platform;

// A headless run at 50 frames a second fed by a script; frame k takes the events due by
// 0.02 k seconds, so events timed between frames leave rounding no say.
class ScriptedInput {
  public:
    ScriptedInput(const std::string& text, bool inputModuleFirst) {
        auto script = InputScript::Parse(text, "test.input");
        EXPECT_TRUE(script.Ok()) << script.Error();
        Engine& engine = world_.GetEngine();
        InputModule* input = inputModuleFirst ? &engine.AddModule<InputModule>() : nullptr;
        auto& player = engine.AddModule<InputScriptModule>(std::move(*script));
        if (!input) input = &engine.AddModule<InputModule>();
        input->ConnectScript(player);
        world_.NewScene("Input");
    }
    void Frame() { world_.Frames(1); }

  private:
    testkit::TestWorld world_;
};

// Whether the input module sits before or after the script in the frame makes no difference.
class InputFromScript : public ::testing::TestWithParam<bool> {};

std::string Phase() {
    if (Input::TouchCount() == 0) return "-";
    switch (Input::GetTouch(0).phase) {
        case TouchPhase::Began:
            return "B";
        case TouchPhase::Moved:
            return "M";
        case TouchPhase::Stationary:
            return "S";
        case TouchPhase::Ended:
            return "E";
        case TouchPhase::Canceled:
            return "C";
    }
    return "?";
}

TEST_P(InputFromScript, FirstTouchPhasesFrameByFrame) {
    ScriptedInput in(
        "0.01 touch down 100 200\n"
        "0.05 touch move 130 190\n"
        "0.09 touch up 130 190\n"
        // A tap between two frames: began, then ended on the next frame.
        "0.15 touch down 5 6\n"
        "0.15 touch up 5 6\n",
        GetParam());
    std::string phases;
    for (int frame = 1; frame <= 10; ++frame) {
        in.Frame();
        phases += Phase();
        if (frame == 3) {
            EXPECT_EQ(Input::GetTouch(0).position, (Vector2{130, 190}));
            EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{30, -10}));
        }
    }
    EXPECT_EQ(phases, "BSMSE--BE-");
    EXPECT_TRUE(Input::TouchSupported());
}

TEST_P(InputFromScript, MousePressHoldAndReleaseFrames) {
    ScriptedInput in(
        "0.01 mouse down 10 20\n"
        "0.03 mouse move 15 25\n"
        "0.07 mouse up 15 25\n"
        "0.11 mouse down 1 1\n"
        "0.11 mouse up 2 2\n",
        GetParam());
    std::string frames;
    for (int frame = 1; frame <= 7; ++frame) {
        in.Frame();
        frames += std::string(Input::GetMouseButtonDown(0) ? "d" : "") +
                  (Input::GetMouseButton(0) ? "h" : "") + (Input::GetMouseButtonUp(0) ? "u" : "") +
                  "|";
        if (frame == 2) {
            EXPECT_EQ(Input::MousePosition(), (Vector2{15, 25}));
        }
    }
    EXPECT_EQ(frames, "dh|h|h|u||dh|u|");
    EXPECT_FALSE(Input::TouchSupported());
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_P(InputFromScript, KeysHeldAndReleasedThisFrame) {
    ScriptedInput in(
        "0.01 key down W\n"
        "0.01 key down LeftShift\n"
        "0.05 key up W\n"
        "0.05 key down 2\n"
        "0.05 key down 4\n"
        "0.07 key up 2\n"
        "0.07 key up 4\n"
        // Pressed and released between two frames: seen on two.
        "0.09 key down 1\n"
        "0.09 key up 1\n",
        GetParam());
    in.Frame();
    EXPECT_TRUE(Input::GetKey("W"));
    EXPECT_TRUE(Input::GetKeyDown("W"));
    in.Frame();
    EXPECT_TRUE(Input::GetKey("W"));
    EXPECT_FALSE(Input::GetKeyDown("W"));
    in.Frame();
    EXPECT_FALSE(Input::GetKey("W"));
    EXPECT_TRUE(Input::GetKeyUp("W"));
    EXPECT_TRUE(Input::GetKey("2"));
    in.Frame();
    // Released together, as a player who lets go of 2 and 4 at once.
    EXPECT_TRUE(Input::GetKeyUp("2"));
    EXPECT_TRUE(Input::GetKeyUp("4"));
    EXPECT_FALSE(Input::GetKeyUp("W"));
    EXPECT_TRUE(Input::GetKey("LeftShift"));
    EXPECT_FALSE(Input::GetKey("Q"));
    in.Frame();
    EXPECT_TRUE(Input::GetKeyDown("1"));
    EXPECT_FALSE(Input::GetKeyUp("1"));
    in.Frame();
    EXPECT_TRUE(Input::GetKeyUp("1"));
    EXPECT_FALSE(Input::GetKey("1"));
}

TEST_P(InputFromScript, GravityFromTheScript) {
    ScriptedInput in("0.03 gravity 0.15 -0.5\n", GetParam());
    in.Frame();
    EXPECT_EQ(Input::Gravity().XY(), (Vector2{0, 0}));
    in.Frame();
    EXPECT_EQ(Input::Gravity().XY(), (Vector2{0.15f, -0.5f}));
}

TEST_P(InputFromScript, StickIsClampedAndFocusLossIsSeenInOneFrame) {
    ScriptedInput in(
        "0.03 stick 0.5 -1.5\n"
        "0.03 focus lost\n"
        "0.05 focus gained\n",
        GetParam());
    in.Frame();
    EXPECT_EQ(Input::Stick(), (Vector2{0, 0}));
    EXPECT_FALSE(Input::FocusLost());
    in.Frame();
    EXPECT_EQ(Input::Stick(), (Vector2{0.5f, -1}));
    EXPECT_TRUE(Input::FocusLost());
    in.Frame();
    EXPECT_FALSE(Input::FocusLost()) << "gaining focus again is no loss";
    EXPECT_EQ(Input::Stick(), (Vector2{0.5f, -1})) << "the stick stays where it was left";
}

// A press placed by the game (a key that claps at the player) is the mouse on a desktop and a
// touch of its own where touches are the pointer, in the frames after it was asked for.
TEST_P(InputFromScript, PointerPressedAtAPlaceIsTheMouseOrATouch) {
    ScriptedInput mouse("", GetParam());
    mouse.Frame();  // asked for during a frame, as a component would
    Input::PressPointerAt({30, 40});
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    mouse.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), (Vector2{30, 40}));
    Input::ReleasePointerAt({30, 40});
    mouse.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

TEST(Input, PointerPressedAtAPlaceIsATouchWhereTouchesArePointers) {
    ScriptedInput touch("9 touch down 1 1\n", true);
    ASSERT_TRUE(Input::TouchSupported());
    touch.Frame();
    Input::PressPointerAt({30, 40});
    touch.Frame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 40}));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::ReleasePointerAt({30, 40});
    touch.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

INSTANTIATE_TEST_SUITE_P(Order, InputFromScript, ::testing::Values(true, false),
                         [](const auto& info) {
                             return info.param ? "InputFirst" : "ScriptFirst";
                         });

TEST(Input, IdleWithoutAModule) {
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_FALSE(Input::GetKey("W"));
    EXPECT_EQ(Input::Gravity().XY(), (Vector2{0, 0}));
}

}  // namespace
