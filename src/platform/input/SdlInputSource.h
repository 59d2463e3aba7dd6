#pragma once

union SDL_Event;
struct _SDL_Sensor;

namespace platform {

class InputModule;

// Turns SDL's events into input events: pixels from the bottom-left corner of the drawable
// screen (SDL counts window points from the top-left), the left mouse button, the game's keys
// and fingers; and reads the accelerometer where the device has one.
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
    _SDL_Sensor* accelerometer_ = nullptr;
    bool sensorSubsystem_ = false;
};

}  // namespace platform
