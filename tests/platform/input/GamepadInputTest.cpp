/*
 * Feeds hand-made SDL events straight into an SdlInputSource and checks what the static Input
 * calls then report. The fixture puts an InputModule into a test world's engine, builds the source
 * on that module and runs one frame in a new scene. Each check follows the same order: send
 * events, run a frame, then read Input, because the queries show the state as of the last frame.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "TestWorld.h"
#include "platform/input/Input.h"
#include "platform/input/InputModule.h"
#include "platform/input/SdlInputSource.h"

namespace {

using namespace platform;

// SDL's events as a gamepad and a window send them, without either being there.
class GamepadInput : public ::testing::Test {
  protected:
    GamepadInput() {
        input_ = &world_.GetEngine().AddModule<InputModule>();
        source_ = std::make_unique<SdlInputSource>(*input_);
        world_.NewScene("Pad");
        world_.Frames(1);
    }
    void Axis(SDL_GameControllerAxis axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.axis = static_cast<Uint8>(axis);
        e.caxis.value = value;
        source_->Handle(e);
    }
    void Button(SDL_GameControllerButton button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.button = static_cast<Uint8>(button);
        source_->Handle(e);
    }
    void Window(SDL_WindowEventID what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = static_cast<Uint8>(what);
        source_->Handle(e);
    }

    // Members are destroyed in reverse order, so source_ goes before world_, whose engine has the
    // module it was built on.
    testkit::TestWorld world_;
    InputModule* input_ = nullptr;
    std::unique_ptr<SdlInputSource> source_;
};

TEST_F(GamepadInput, LeftStickIsReadUpwardsAndOtherAxesAreIgnored) {
    // 16384 / 32767 is 0.50002, hence the tolerance of 1e-3.
    Axis(SDL_CONTROLLER_AXIS_LEFTX, 16384);
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed away from the player: up
    Axis(SDL_CONTROLLER_AXIS_RIGHTX, 32767);
    world_.Frames(1);
    EXPECT_NEAR(Input::Stick().x, 0.5f, 1e-3);
    EXPECT_NEAR(Input::Stick().y, 1.0f, 1e-6);
    // Divided by 32767 this would give 1.00003, so the result has to be clamped. Dividing by 32768
    // instead would make the -32767 above 0.99997, outside its tolerance of 1e-6.
    Axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // the far end of the range is still 1
    world_.Frames(1);
    EXPECT_EQ(Input::Stick().y, 1.0f);
}

TEST_F(GamepadInput, AIsSpaceAndStartIsEscape) {
    Button(SDL_CONTROLLER_BUTTON_A, true);
    Button(SDL_CONTROLLER_BUTTON_START, true);
    Button(SDL_CONTROLLER_BUTTON_B, true);
    world_.Frames(1);
    EXPECT_TRUE(Input::GetKeyDown("Space"));
    EXPECT_TRUE(Input::GetKeyDown("Escape"));
    Button(SDL_CONTROLLER_BUTTON_A, false);
    world_.Frames(1);
    EXPECT_TRUE(Input::GetKeyUp("Space"));
    // No release was sent for Start, so its key stays held into the second frame.
    EXPECT_TRUE(Input::GetKey("Escape"));
}

TEST_F(GamepadInput, FocusLossAndMinimisingAreSeenAsLostAttention) {
    const struct {
        SDL_WindowEventID event;
        bool lost;
    } cases[] = {
        {SDL_WINDOWEVENT_FOCUS_LOST, true},    {SDL_WINDOWEVENT_MINIMIZED, true},
        {SDL_WINDOWEVENT_FOCUS_GAINED, false}, {SDL_WINDOWEVENT_RESTORED, false},
        {SDL_WINDOWEVENT_MOVED, false},
    };
    // The cases share one world and run in order: focus gained comes right after a minimise and
    // must already read as not lost.
    for (const auto& c : cases) {
        Window(c.event);
        world_.Frames(1);
        EXPECT_EQ(Input::FocusLost(), c.lost) << int(c.event);
    }
}

}  // namespace
