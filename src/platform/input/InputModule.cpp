/*
 * Turns a stream of input events into one stable state per frame. Events queue in pending_ as they
 * arrive; the first read in a new frame goes through EnsureFrame, which clears the one-frame flags
 * and applies queued events until one conflicts with a change already made. Sensor gravity alone
 * skips the queue. InputComplete then matches pointer presses and releases to interface buttons,
 * and EndFrame makes sure that unread frames also consume their events. An optional recorder is
 * given events on arrival and a time step once per frame.
 */
#include "platform/input/InputModule.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Screen.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputScriptModule.h"
#include "platform/input/SdlInputSource.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiModule.h"
#include "platform/window/WindowDriver.h"

namespace platform {
namespace {
using Kind = InputEvent::Kind;

struct CurrentInputModule {
    InputModule* module = nullptr;
};
// Returns a reference so that the constructor and destructor can set the registration through it.
InputModule*& CurrentModule() {
    return Services::Get<CurrentInputModule>().module;
}

}  // namespace

InputModule::InputModule() {
    assert(!CurrentModule() && "one input module at a time");
    CurrentModule() = this;
}

InputModule::~InputModule() {
    // Clears the registration only if it is this module's own, so another module's entry is left
    // alone.
    if (CurrentModule() == this) CurrentModule() = nullptr;
}

InputModule* InputModule::Current() {
    return CurrentModule();
}

void InputModule::ConnectScript(InputScriptModule& script) {
    script.AddSink(*this);
    // Scans the whole script up front, so touch is the pointer from the start of the run and not
    // only from the first touch.
    for (const InputEvent& e : script.Script().Events()) {
        if (e.kind == Kind::TouchDown) touchSupported_ = true;
    }
}

void InputModule::ConnectWindow(WindowDriver& window) {
    sdl_ = std::make_unique<SdlInputSource>(*this);
    if (SdlInputSource::PhoneTouchScreen()) touchSupported_ = true;
    // The handler keeps a plain pointer to the source that sdl_ owns, so the window must not send
    // events after this module is destroyed or connected again.
    SdlInputSource* source = sdl_.get();
    window.AddEventHandler([source](const SDL_Event& e) { source->Handle(e); });
}

// Touches delivered this way all belong to finger 0; DeliverTouch is the way to tell fingers
// apart.
void InputModule::Deliver(const InputEvent& event) {
    if (recorder_) recorder_->Add(event);
    if (event.kind == Kind::Screen) {
        // Already on its way into the recording; the size it sets is not news.
        recordedWidth_ = static_cast<int>(event.x);
        recordedHeight_ = static_cast<int>(event.y);
    }
    pending_.push_back({event, 0, false});
}

void InputModule::DeliverTouch(const InputEvent& event, int fingerId) {
    if (recorder_) recorder_->Add(event);
    pending_.push_back({event, fingerId, false});
}

// Queued as a lift with the cancel flag set. The event carries no position, so Apply leaves the
// touch where it was.
void InputModule::Cancel(int fingerId) {
    InputEvent e;
    e.kind = Kind::TouchUp;
    if (recorder_) recorder_->Add(e);
    pending_.push_back({e, fingerId, true});
}

// Written straight to the state, so it can change within a frame. Only a change in x or y is
// recorded; z is neither compared nor recorded.
void InputModule::SetSensorGravity(Vector3 g) {
    if (recorder_ && (g.x != gravity_.x || g.y != gravity_.y)) {
        InputEvent e;
        e.kind = Kind::Gravity;
        e.x = g.x;
        e.y = g.y;
        recorder_->Add(e);
    }
    gravity_ = g;
}

// Replaces any earlier recorder; null stops recording. Zeroing the size makes the next recorded
// frame write the screen size first.
void InputModule::RecordTo(std::unique_ptr<InputRecorder> recorder) {
    recorder_ = std::move(recorder);
    recordedWidth_ = recordedHeight_ = 0;
}

void InputModule::RecordFrame() {
    // Input read before the first frame belongs to no frame of the run.
    if (!recorder_ || Time::FrameCount() < 1) return;
    if (Screen::Width() != recordedWidth_ || Screen::Height() != recordedHeight_) {
        recordedWidth_ = Screen::Width();
        recordedHeight_ = Screen::Height();
        InputEvent e;
        e.kind = Kind::Screen;
        e.x = static_cast<float>(recordedWidth_);
        e.y = static_cast<float>(recordedHeight_);
        recorder_->Add(e);
    }
    // The unclamped frame time is passed on, after any size event that belongs to the same frame.
    recorder_->Frame(Time::RealTime(), Time::FrameSeconds());
}

void InputModule::ReadInput() {
    if (sdl_) sdl_->PollSensor();
}

// Down and up of one pointer never share a frame, because Conflicts holds the second back, so a
// tap spans at least two calls.
void InputModule::InputComplete() {
    EnsureFrame();
    if (!touchSupported_) {
        if (mouse_.down) PointerDown(kMousePointer, mousePosition_);
        if (mouse_.up) PointerUp(kMousePointer, mousePosition_);
        return;
    }
    // Code run by a button press may read Input or queue a pointer press; neither alters touches_
    // within this frame, so the loop stays valid.
    for (const Touch& t : touches_) {
        if (t.phase == TouchPhase::Began) PointerDown(t.fingerId, t.position);
        if (t.phase == TouchPhase::Ended) PointerUp(t.fingerId, t.position);
        // A canceled touch forgets its button without pressing it.
        if (t.phase == TouchPhase::Canceled) buttonsDown_.erase(t.fingerId);
    }
}

void InputModule::PointerDown(int pointer, Vector2 at) {
    // Drops a leftover entry first, so a press on empty space cannot complete an earlier one.
    buttonsDown_.erase(pointer);
    if (const platform::Button* b = UiModule::ButtonAt(at)) buttonsDown_[pointer] = b->InstanceId();
}

// Only the two end points count: sliding off a button and back still presses it, while lifting
// over another button presses neither.
void InputModule::PointerUp(int pointer, Vector2 at) {
    const auto down = buttonsDown_.find(pointer);
    if (down == buttonsDown_.end()) return;
    const int downOn = down->second;
    // Erased before Press, so whatever the press sets off finds this pointer already released.
    buttonsDown_.erase(down);
    // Ids are never reused, so a button destroyed in between cannot be mistaken for another.
    platform::Button* b = UiModule::ButtonAt(at);
    if (b && b->InstanceId() == downOn) b->Press();
}

// A frame nobody read still takes its events, so the next frame starts from them.
void InputModule::EndFrame() {
    EnsureFrame();
}

// The match is exact, including case. The result indexes keys_, which has one entry per name; -1
// means the name is unknown.
int InputModule::KeyIndex(const std::string& name) {
    for (int i = 0; i < static_cast<int>(std::size(kKeyNames)); ++i) {
        if (name == kKeyNames[i]) return i;
    }
    return -1;
}

Touch* InputModule::FindTouch(int finger) {
    for (Touch& t : touches_) {
        if (t.fingerId == finger) return &t;
    }
    return nullptr;
}

// True when applying the event now would hide a change that this frame must still show.
// EnsureFrame then stops, and the event is tried again next frame.
bool InputModule::Conflicts(const Pending& p) const {
    const InputEvent& e = p.event;
    const auto touch = [&]() -> const Touch* {
        for (const Touch& t : touches_) {
            if (t.fingerId == p.finger) return &t;
        }
        return nullptr;
    }();
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const int k = KeyIndex(e.key);
            if (k < 0) return false;
            // If Space goes down and up between two frames, the first shows down, and the release
            // waits for the second. Up followed by down is split likewise.
            return e.kind == Kind::KeyDown ? keys_[k].up : keys_[k].down;
        }
        case Kind::MouseDown:
            return mouse_.up;
        case Kind::MouseUp:
            return mouse_.down;
        case Kind::TouchDown:
            // An ended touch stays listed for its frame, so the same finger going down again must
            // wait until that entry is removed.
            return touch &&
                   (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
        case Kind::TouchUp:
            // A finger lifted in the frame it went down is seen lifted in the next.
            return touch && touch->phase != TouchPhase::Moved &&
                   touch->phase != TouchPhase::Stationary;
        // Moves may join a touch in the frame it began, but not one that has already ended.
        case Kind::TouchMove:
            return touch &&
                   (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled);
        default:
            return false;
    }
}

void InputModule::Apply(const Pending& p) {
    const InputEvent& e = p.event;
    const Vector2 at{e.x, e.y};
    switch (e.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            const int k = KeyIndex(e.key);
            if (k < 0) return;
            Button& b = keys_[k];
            // The held check ignores repeated key-down events, so down is set only on a real
            // change.
            if (e.kind == Kind::KeyDown && !b.held) b.held = b.down = true;
            if (e.kind == Kind::KeyUp && b.held) {
                b.held = false;
                b.up = true;
            }
            return;
        }
        case Kind::MouseDown:
        case Kind::MouseMove:
        case Kind::MouseUp:
            mousePosition_ = at;
            if (e.kind == Kind::MouseDown && !mouse_.held) mouse_.held = mouse_.down = true;
            if (e.kind == Kind::MouseUp && mouse_.held) {
                mouse_.held = false;
                mouse_.up = true;
            }
            return;
        case Kind::TouchDown:
            // A second down for a finger already listed is ignored, keeping one entry per finger.
            if (!FindTouch(p.finger)) touches_.push_back({p.finger, at, {}, TouchPhase::Began});
            return;
        case Kind::TouchMove:
        case Kind::TouchUp: {
            Touch* t = FindTouch(p.finger);
            if (!t) return;
            if (p.cancel) {
                t->phase = TouchPhase::Canceled;
                return;
            }
            // Sums the moves of one frame: from x 10 to 13 and then 18 gives a delta of 8. A touch
            // that began this frame keeps the phase Began, so its start is not missed.
            t->deltaPosition += at - t->position;
            t->position = at;
            if (e.kind == Kind::TouchUp)
                t->phase = TouchPhase::Ended;
            else if (t->phase != TouchPhase::Began)
                t->phase = TouchPhase::Moved;
            return;
        }
        case Kind::Gravity:
            gravity_ = {e.x, e.y, 0};
            return;
        case Kind::Screen:
            return;
        case Kind::Stick:
            stick_ = {math::Clamp(e.x, -1, 1), math::Clamp(e.y, -1, 1)};
            return;
        case Kind::Focus:
            // Only the loss is flagged; regaining focus in the same frame does not clear it.
            if (e.x == 0) focusLost_ = true;
            return;
    }
}

// Does its work once per frame number and returns at once on later calls, so all reads in a frame
// agree. Events arriving after that wait for the next frame.
void InputModule::EnsureFrame() {
    const std::int64_t frame = Time::FrameCount();
    if (frame == frame_) return;
    frame_ = frame;
    RecordFrame();
    // Finished touches have now been visible for one full frame. The rest become Stationary until
    // a move says otherwise.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    mouse_.down = mouse_.up = false;
    for (Button& k : keys_) k.down = k.up = false;
    focusLost_ = false;
    // Stops at the first conflict even if later events would fit, which keeps arrival order. With
    // Space down, Space up and a mouse move queued, this frame takes the first and leaves the
    // other two.
    std::size_t used = 0;
    while (used < pending_.size() && !Conflicts(pending_[used])) Apply(pending_[used++]);
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(used));
}

// The returned list is updated in place when the next frame is made, so copy what must last
// longer.
const std::vector<Touch>& InputModule::Touches() {
    EnsureFrame();
    return touches_;
}

bool InputModule::MouseDown() {
    EnsureFrame();
    return mouse_.down;
}

bool InputModule::MouseHeld() {
    EnsureFrame();
    return mouse_.held;
}

bool InputModule::MouseUp() {
    EnsureFrame();
    return mouse_.up;
}

Vector2 InputModule::MousePosition() {
    EnsureFrame();
    return mousePosition_;
}

bool InputModule::Key(const std::string& name, int what) {
    EnsureFrame();
    const int k = KeyIndex(name);
    if (k < 0) return false;
    const Button& b = keys_[k];
    return what == kHeld ? b.held : what == kDown ? b.down : b.up;
}

Vector3 InputModule::Gravity() {
    EnsureFrame();
    return gravity_;
}

Vector2 InputModule::Stick() {
    EnsureFrame();
    return stick_;
}

bool InputModule::FocusLost() {
    EnsureFrame();
    return focusLost_;
}

// Queued like a delivered event but not passed to the recorder. The separate finger id keeps it
// from merging with a real touch.
void InputModule::PressPointerAt(Vector2 position) {
    InputEvent e;
    e.x = position.x;
    e.y = position.y;
    e.kind = touchSupported_ ? Kind::TouchDown : Kind::MouseDown;
    pending_.push_back({e, kPlacedFinger, false});
}

// Must follow the matching press: without a placed touch or a held mouse button, the release only
// moves the mouse position or does nothing.
void InputModule::ReleasePointerAt(Vector2 position) {
    InputEvent e;
    e.x = position.x;
    e.y = position.y;
    e.kind = touchSupported_ ? Kind::TouchUp : Kind::MouseUp;
    pending_.push_back({e, kPlacedFinger, false});
}

}  // namespace platform
