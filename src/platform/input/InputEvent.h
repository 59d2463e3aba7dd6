#pragma once

#include <iterator>
#include <string>

namespace platform {

// Every key the game reads, by the names scripts and Input use; the input module keeps one
// state per entry, in this order.
inline constexpr const char* kKeyNames[] = {"W",
                                            "A",
                                            "S",
                                            "D",
                                            "LeftShift",
                                            "1",
                                            "2",
                                            "3",
                                            "4",
                                            "Escape",
                                            "Space",
                                            "Left",
                                            "Right",
                                            "LeftShoulder",
                                            "RightShoulder"};

// One scripted input event. Positions are pixels from the bottom-left corner of the screen;
// gravity is in units of g.
struct InputEvent {
    enum class Kind {
        KeyDown,
        KeyUp,
        TouchDown,
        TouchMove,
        TouchUp,
        MouseDown,
        MouseMove,
        MouseUp,
        Gravity,
        Screen,
        // A gamepad's left stick: x right, y up, each in [-1, 1].
        Stick,
        // The window gained (x = 1) or lost (x = 0) the player's attention: focus or minimising.
        Focus
    };

    double time = 0;  // seconds of real run time from the start
    Kind kind = Kind::KeyDown;
    std::string key;  // for KeyDown and KeyUp
    float x = 0;
    float y = 0;
};

// Receives input events as they fall due.
class InputSink {
  public:
    virtual ~InputSink() = default;
    virtual void Deliver(const InputEvent& event) = 0;
};

}  // namespace platform
