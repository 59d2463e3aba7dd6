#include "player/KeyClap.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"

namespace Dusklore {

using platform::Input;

platform::Vector2 KeyClap::OnScreen() const {
    const platform::Camera* camera = platform::Camera::Main();
    const platform::Vector2 at = GetTransform().Position();
    return camera ? camera->WorldToScreen(at) : at;
}

void KeyClap::Update() {
    if (!pressed && Input::GetKeyDown("Space")) {
        pressed = true;
        Input::PressPointerAt(OnScreen());
    } else if (pressed && Input::GetKeyUp("Space")) {
        pressed = false;
        Input::ReleasePointerAt(OnScreen());
    }
}

// A press must not outlive the object that made it, or the pointer would stay held.
void KeyClap::OnDisable() {
    if (!pressed) return;
    pressed = false;
    Input::ReleasePointerAt(OnScreen());
}

}  // namespace Dusklore
