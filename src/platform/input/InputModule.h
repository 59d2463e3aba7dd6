#pragma once

#include <array>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Touch.h"

namespace platform {

class InputRecorder;
class InputScriptModule;
class WindowDriver;
class SdlInputSource;

// Collects input events as they come (from SDL in a window, from an input script in
// headless runs and tests) and turns them into one state per frame for Input. The state of a
// frame is made when it is first read, or at the end of the frame, from the events that
// arrived before; an event that would undo a change made earlier in the same frame (a release
// after a press, a lift after a touch began) waits for the next frame, with all after it.
class InputModule : public EngineModule, public InputSink {
  public:
    InputModule();
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;
    ~InputModule() override;
    static InputModule* Current();

    // Takes events from the script; touches in it make touch the pointer.
    void ConnectScript(InputScriptModule& script);
    // Takes SDL's events from the window, and the accelerometer where there is one.
    void ConnectWindow(WindowDriver& window);
    void SetTouchSupported(bool supported) { touchSupported_ = supported; }
    // From now on writes every frame's time step and the input it took (see InputRecorder).
    void RecordTo(std::unique_ptr<InputRecorder> recorder);

    void Deliver(const InputEvent& event) override;
    // A finger taken away by the system.
    void Cancel(int fingerId);
    // An event for one finger of several.
    void DeliverTouch(const InputEvent& event, int fingerId);
    void SetSensorGravity(Vector3 g);

    void ReadInput() override;
    // A tap on an interface button presses it: the finger (or, without a touch screen, the
    // mouse button) goes down on it and comes up on it. The press comes in the frame of the
    // lift, before any component sees that frame, so a tap that pauses the game is already
    // seen as one made while paused.
    void InputComplete() override;
    void EndFrame() override;

    // The current frame's state; see Input.
    bool TouchSupported() const { return touchSupported_; }
    const std::vector<Touch>& Touches();
    bool MouseDown();
    bool MouseHeld();
    bool MouseUp();
    Vector2 MousePosition();
    bool Key(const std::string& name, int what);
    Vector3 Gravity();
    Vector2 Stick();
    bool FocusLost();
    void PressPointerAt(Vector2 position);
    void ReleasePointerAt(Vector2 position);

    static constexpr int kHeld = 0;
    static constexpr int kDown = 1;
    static constexpr int kUp = 2;

  private:
    struct Pending {
        InputEvent event;
        int finger = 0;
        bool cancel = false;
    };
    struct Button {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    void EnsureFrame();
    bool Conflicts(const Pending& p) const;
    void Apply(const Pending& p);
    Touch* FindTouch(int finger);
    static int KeyIndex(const std::string& name);

    // Pointer (finger id, or kMousePointer) -> the button it went down on.
    std::map<int, int> buttonsDown_;
    static constexpr int kMousePointer = -1;
    // The finger of presses made by PressPointerAt where touches are the pointer.
    static constexpr int kPlacedFinger = 1 << 20;
    void PointerDown(int pointer, Vector2 at);
    void PointerUp(int pointer, Vector2 at);

    std::vector<Pending> pending_;
    std::int64_t frame_ = -1;
    bool touchSupported_ = false;
    std::vector<Touch> touches_;
    Button mouse_;
    Vector2 mousePosition_;
    std::array<Button, std::size(kKeyNames)> keys_{};
    Vector3 gravity_;
    Vector2 stick_;
    bool focusLost_ = false;
    std::unique_ptr<SdlInputSource> sdl_;
    std::unique_ptr<InputRecorder> recorder_;
    int recordedWidth_ = 0;
    int recordedHeight_ = 0;
    void RecordFrame();
};

}  // namespace platform
