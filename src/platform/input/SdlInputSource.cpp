/*
 * Translates SDL events into the program's own input events and hands them to the input module.
 * Handle deals with keys, mouse, fingers and window focus itself and passes gamepad events to
 * HandleController, which keeps the open gamepads and the last stick position between calls. The
 * accelerometer takes a separate path: the constructor opens it if there is one, and PollSensor
 * must be called to fetch each new reading.
 */
#include "platform/input/SdlInputSource.h"

#include <SDL.h>

#include <string>

#include "platform/core/Screen.h"
#include "platform/input/InputModule.h"

namespace platform {
namespace {
using Kind = InputEvent::Kind;

// Scancodes name a key's physical place, so W A S D stay together on any keyboard layout. Keys the
// game does not use give null, which Handle takes as a reason to drop the event.
const char* KeyName(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_W:
            return "W";
        case SDL_SCANCODE_A:
            return "A";
        case SDL_SCANCODE_S:
            return "S";
        case SDL_SCANCODE_D:
            return "D";
        case SDL_SCANCODE_LSHIFT:
            return "LeftShift";
        case SDL_SCANCODE_1:
            return "1";
        case SDL_SCANCODE_2:
            return "2";
        case SDL_SCANCODE_3:
            return "3";
        case SDL_SCANCODE_4:
            return "4";
        case SDL_SCANCODE_ESCAPE:
            return "Escape";
        case SDL_SCANCODE_SPACE:
            return "Space";
        case SDL_SCANCODE_LEFT:
            return "Left";
        case SDL_SCANCODE_RIGHT:
            return "Right";
        default:
            return nullptr;
    }
}

// Window points from the top-left to drawable pixels from the bottom-left.
Vector2 FromWindow(Uint32 windowId, int x, int y) {
    // The screen size stands in when the window id is unknown, which makes both scales 1.
    int w = Screen::Width();
    int h = Screen::Height();
    if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
    // Window points and drawable pixels differ on high-density displays. With a 400 x 300 window
    // and an 800 x 600 screen both scales are 2, so a click at (100, 50) becomes (200, 500). A
    // zero window side falls back to a scale of 1 instead of dividing by zero.
    const float sx = w > 0 ? static_cast<float>(Screen::Width()) / w : 1.0f;
    const float sy = h > 0 ? static_cast<float>(Screen::Height()) / h : 1.0f;
    return {x * sx, Screen::Height() - y * sy};
}
}  // namespace

SdlInputSource::SdlInputSource(InputModule& module) : module_(module) {
    // Gamepads already plugged in arrive as "added" events like the ones plugged in later.
    controllerSubsystem_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
    // Without sensor support the accelerometer stays null and PollSensor does nothing; the rest of
    // the input works as usual.
    if (SDL_InitSubSystem(SDL_INIT_SENSOR) != 0) return;
    sensorSubsystem_ = true;
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        // The first accelerometer found is used and the search ends there.
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            accelerometer_ = SDL_SensorOpen(i);
            break;
        }
    }
}

SdlInputSource::~SdlInputSource() {
    // Devices are closed before the subsystem they belong to is shut down, and a subsystem is quit
    // only if its start succeeded, because SDL counts the starts and stops.
    for (auto& [id, controller] : controllers_) SDL_GameControllerClose(controller);
    if (controllerSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (accelerometer_) SDL_SensorClose(accelerometer_);
    if (sensorSubsystem_) SDL_QuitSubSystem(SDL_INIT_SENSOR);
}

bool SdlInputSource::PhoneTouchScreen() {
#if defined(__ANDROID__) || defined(__IPHONEOS__)
    return true;
#else
    return false;
#endif
}

// Passes gravity on in units of g: a reading of 9.80665 along y becomes -1 on that axis. If the
// read fails, the module is not called and no new value is set.
void SdlInputSource::PollSensor() {
    if (!accelerometer_) return;
    SDL_SensorUpdate();
    float a[3] = {0, 0, 0};
    if (SDL_SensorGetData(accelerometer_, a, 3) != 0) return;
    // The sensor reports the push that holds the device up; gravity is its opposite.
    module_.SetSensorGravity(
        {-a[0] / SDL_STANDARD_GRAVITY, -a[1] / SDL_STANDARD_GRAVITY, -a[2] / SDL_STANDARD_GRAVITY});
}

void SdlInputSource::Handle(const SDL_Event& event) {
    InputEvent e;
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const char* name = KeyName(event.key.keysym.scancode);
            // SDL repeats the key-down event while a key is held; only the first one counts as a
            // press.
            if (!name || event.key.repeat) return;
            e.kind = event.type == SDL_KEYDOWN ? Kind::KeyDown : Kind::KeyUp;
            e.key = name;
            module_.Deliver(e);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Phones also send a made-up mouse for each touch; the touch is the real thing.
            if (event.button.button != SDL_BUTTON_LEFT || event.button.which == SDL_TOUCH_MOUSEID)
                return;
            e.kind = event.type == SDL_MOUSEBUTTONDOWN ? Kind::MouseDown : Kind::MouseUp;
            {
                const Vector2 p = FromWindow(event.button.windowID, event.button.x, event.button.y);
                e.x = p.x;
                e.y = p.y;
            }
            module_.Deliver(e);
            return;
        case SDL_MOUSEMOTION: {
            if (event.motion.which == SDL_TOUCH_MOUSEID) return;
            e.kind = Kind::MouseMove;
            // The event's own window id selects the size used for scaling.
            const Vector2 p = FromWindow(event.motion.windowID, event.motion.x, event.motion.y);
            e.x = p.x;
            e.y = p.y;
            module_.Deliver(e);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            e.kind = event.type == SDL_FINGERDOWN ? Kind::TouchDown
                     : event.type == SDL_FINGERUP ? Kind::TouchUp
                                                  : Kind::TouchMove;
            // Finger positions are fractions of the window, from the top-left.
            e.x = event.tfinger.x * Screen::Width();
            // Flipped to count from the bottom: a finger a quarter of the way down a 600-pixel
            // screen gives y = 450.
            e.y = (1 - event.tfinger.y) * Screen::Height();
            module_.DeliverTouch(e, static_cast<int>(event.tfinger.fingerId));
            return;
        case SDL_APP_WILLENTERBACKGROUND:
            // Touches in progress are cancelled as the app goes to the background, so that none
            // stays held while it is away.
            for (const Touch& t : module_.Touches()) module_.Cancel(t.fingerId);
            return;
        case SDL_WINDOWEVENT: {
            const auto w = event.window.event;
            // Minimizing counts as losing focus and restoring as gaining it, so one user action
            // may deliver the same focus state twice.
            const bool lost = w == SDL_WINDOWEVENT_FOCUS_LOST || w == SDL_WINDOWEVENT_MINIMIZED;
            const bool gained = w == SDL_WINDOWEVENT_FOCUS_GAINED || w == SDL_WINDOWEVENT_RESTORED;
            if (!lost && !gained) return;
            e.kind = Kind::Focus;
            e.x = gained ? 1.0f : 0.0f;
            module_.Deliver(e);
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            HandleController(event);
            return;
        default:
            return;
    }
}

void SdlInputSource::HandleController(const SDL_Event& event) {
    InputEvent e;
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            if (SDL_GameController* c = SDL_GameControllerOpen(event.cdevice.which)) {
                // For an added device SDL gives a device index, which can change as others come
                // and go. The instance id is stable and is what the removal event carries, so it
                // serves as the map key.
                controllers_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
            }
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = controllers_.find(event.cdevice.which);
            // A removed device that was never opened here has nothing to close and leaves the
            // stick alone.
            if (it == controllers_.end()) return;
            SDL_GameControllerClose(it->second);
            controllers_.erase(it);
            // A pulled gamepad lets go of the stick.
            stickX_ = stickY_ = 0;
            e.kind = Kind::Stick;
            module_.Deliver(e);
            return;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Scales the 16-bit axis value to about -1 to 1. A stick pushed fully up reports
            // -32767 on y, which gives v = -1 and a stored stickY_ of 1.
            const float v = event.caxis.value / 32767.0f;
            if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stickX_ = v;
            else if (event.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stickY_ = -v;  // SDL counts the stick's y downwards
            else
                return;
            // SDL reports one axis at a time, but a stick event carries both, so the other axis
            // comes from its last stored value.
            e.kind = Kind::Stick;
            e.x = stickX_;
            e.y = stickY_;
            module_.Deliver(e);
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            const auto b = event.cbutton.button;
            // Buttons take on key names, so the game handles them like a keyboard; the shoulder
            // names have no counterpart in KeyName. Other buttons are ignored.
            const char* key = b == SDL_CONTROLLER_BUTTON_A               ? "Space"
                              : b == SDL_CONTROLLER_BUTTON_START         ? "Escape"
                              : b == SDL_CONTROLLER_BUTTON_LEFTSHOULDER  ? "LeftShoulder"
                              : b == SDL_CONTROLLER_BUTTON_RIGHTSHOULDER ? "RightShoulder"
                                                                         : nullptr;
            if (!key) return;
            e.kind = event.type == SDL_CONTROLLERBUTTONDOWN ? Kind::KeyDown : Kind::KeyUp;
            e.key = key;
            module_.Deliver(e);
            return;
        }
        default:
            return;
    }
}

}  // namespace platform
