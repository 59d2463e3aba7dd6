#pragma once

#include <map>

union SDL_Event;
struct _SDL_Sensor;
struct _SDL_GameController;

namespace platform {

class InputModule;

// Turns SDL's events into input events: pixels from the bottom-left corner of the drawable
// screen (SDL counts window points from the top-left), the left mouse button, the game's keys
// and fingers; gamepads as they are plugged in and out (the left stick, the A button as Space,
// Start as Escape); the window losing and regaining focus; and reads the accelerometer where
// the device has one.
class SdlInputSource {
  public:
    explicit SdlInputSource(InputModule& module);
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;
    ~SdlInputSource();

    void Handle(const SDL_Event& event);
    void PollSensor();
    // Whether this build runs on a phone, whose screen is touched rather than clicked.
    static bool PhoneTouchScreen();

  private:
    InputModule& module_;
    void HandleController(const SDL_Event& event);

    _SDL_Sensor* accelerometer_ = nullptr;
    bool sensorSubsystem_ = false;
    bool controllerSubsystem_ = false;
    // Open gamepads by joystick instance id.
    std::map<int, _SDL_GameController*> controllers_;
    float stickX_ = 0;
    float stickY_ = 0;
};

}  // namespace platform
