/*
 * Gives game code static access to the current frame's input by forwarding each call to the
 * running InputModule. The module is looked up on every call, so nothing here holds state or
 * outlives it. Without a module, readings come back false, zero or default, and pointer presses
 * are dropped.
 */
#include "platform/input/Input.h"

#include "platform/input/InputModule.h"

namespace platform {

bool Input::TouchSupported() {
    InputModule* m = InputModule::Current();
    return m && m->TouchSupported();
}

// Counting and GetTouch read the same list, which stays fixed for the rest of the frame, so a loop
// over the indexes is consistent.
int Input::TouchCount() {
    InputModule* m = InputModule::Current();
    return m ? static_cast<int>(m->Touches().size()) : 0;
}

// Returns a copy, so it stays valid after the module updates its list for the next frame.
Touch Input::GetTouch(int index) {
    InputModule* m = InputModule::Current();
    if (!m || index < 0 || index >= static_cast<int>(m->Touches().size())) return {};
    return m->Touches()[index];
}

// Any button other than 0 reads as not pressed, here and in the two methods below.
bool Input::GetMouseButtonDown(int button) {
    InputModule* m = InputModule::Current();
    return m && button == 0 && m->MouseDown();
}

bool Input::GetMouseButton(int button) {
    InputModule* m = InputModule::Current();
    return m && button == 0 && m->MouseHeld();
}

bool Input::GetMouseButtonUp(int button) {
    InputModule* m = InputModule::Current();
    return m && button == 0 && m->MouseUp();
}

Vector2 Input::MousePosition() {
    InputModule* m = InputModule::Current();
    return m ? m->MousePosition() : Vector2{};
}

bool Input::GetKey(const std::string& name) {
    InputModule* m = InputModule::Current();
    return m && m->Key(name, InputModule::kHeld);
}

bool Input::GetKeyDown(const std::string& name) {
    InputModule* m = InputModule::Current();
    return m && m->Key(name, InputModule::kDown);
}

bool Input::GetKeyUp(const std::string& name) {
    InputModule* m = InputModule::Current();
    return m && m->Key(name, InputModule::kUp);
}

Vector3 Input::Gravity() {
    InputModule* m = InputModule::Current();
    return m ? m->Gravity() : Vector3{};
}

Vector2 Input::Stick() {
    InputModule* m = InputModule::Current();
    return m ? m->Stick() : Vector2{};
}

bool Input::FocusLost() {
    InputModule* m = InputModule::Current();
    return m && m->FocusLost();
}

// Only queues the press; a state already made for this frame does not change.
void Input::PressPointerAt(Vector2 position) {
    if (InputModule* m = InputModule::Current()) m->PressPointerAt(position);
}

void Input::ReleasePointerAt(Vector2 position) {
    if (InputModule* m = InputModule::Current()) m->ReleasePointerAt(position);
}

}  // namespace platform
