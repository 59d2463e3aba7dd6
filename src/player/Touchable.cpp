/*
 * Turns the first touch, or the left mouse button, into calls of the virtual hooks. Here the began
 * and moved hooks do nothing, while touchEnded checks the object's collider and then calls
 * touched(). A subclass that overrides touchEnded without calling this one takes over that check
 * and the call of touched().
 */
#include "player/Touchable.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"

namespace Dusklore {

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;

namespace {
constexpr int kLeftButton = 0;
}

void Touchable::Describe(platform::ClassBuilder<Touchable>&) {}

void Touchable::Start() {
    platform::Log::Write(std::string("touches suppported: ") +
                         (Input::TouchSupported() ? "True" : "False"));
}

void Touchable::Update() {
    // Decided anew each frame; where touch is supported the mouse is not read at all, even with no
    // finger down.
    if (Input::TouchSupported()) {
        if (Input::TouchCount() == 0) return;
        const platform::Touch touch = Input::GetTouch(0);
        switch (touch.phase) {
            case TouchPhase::Began:
                touchBegan(touch.position);
                break;
            case TouchPhase::Moved:
                touchMoved(touch.position);
                break;
            case TouchPhase::Ended:
                touchEnded(touch.position);
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:
                break;
        }
        return;
    }
    // The press frame also counts as held, so a click reports began and then moved.
    const Vector2 pos = Input::MousePosition();
    // The three tests are independent and run in this order, so a press and a release seen in one
    // frame still give began before ended.
    if (Input::GetMouseButtonDown(kLeftButton)) touchBegan(pos);
    if (Input::GetMouseButton(kLeftButton)) touchMoved(pos);
    if (Input::GetMouseButtonUp(kLeftButton)) touchEnded(pos);
}

void Touchable::touchMoved(Vector2) {}

void Touchable::touchBegan(Vector2) {}

void Touchable::touchEnded(Vector2 pos) {
    // Only the end position counts: a touch that began elsewhere and slid onto the object still
    // triggers it.
    if (onOwnCollider(pos)) touched();
}

void Touchable::touched() {}

bool Touchable::onOwnCollider(Vector2 pos) const {
    const auto* collider = GetComponent<platform::Collider2D>();
    if (!collider) return false;
    const platform::Camera* camera = platform::Camera::Main();
    if (!camera) return false;
    return collider->OverlapPoint(camera->ScreenToWorld(pos));
}

}  // namespace Dusklore
