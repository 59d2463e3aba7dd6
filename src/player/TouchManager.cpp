/*
 * Polls the first touch once a frame and acts on its phase. A beginning only records the position,
 * a move sends its step to every listed target, and an end reaches just the targets whose collider
 * lies under it. startPos carries the last position from one frame to the next.
 */
#include "player/TouchManager.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "shared/ITouchable.h"

namespace Dusklore {

using platform::Input;
using platform::TouchPhase;
using platform::Vector2;

void TouchManager::Describe(platform::ClassBuilder<TouchManager>& d) {
    d.Field("startPos", &TouchManager::startPos);
    d.Field("touchables", &TouchManager::touchables);
}

void TouchManager::Update() {
    if (Input::TouchCount() == 0) return;
    const platform::Touch touch = Input::GetTouch(0);
    switch (touch.phase) {
        case TouchPhase::Began:
            startPos = touch.position;
            break;
        case TouchPhase::Moved:
            // Previous minus current: a finger going from x 100 to x 110 reports -10.
            moved(startPos - touch.position);
            // Moving the reference along makes each report cover one step, not the whole drag.
            startPos = touch.position;
            break;
        case TouchPhase::Ended:
            touched(touch.position);
            break;
        case TouchPhase::Stationary:
        case TouchPhase::Canceled:
            break;
    }
}

void TouchManager::moved(Vector2 dir) {
    // A copy: a target may change the list it is reached through.
    const std::vector<platform::SceneObject*> targets = touchables;
    for (platform::SceneObject* object : targets) {
        if (!object) continue;
        if (auto* target = object->GetComponent<ITouchable>()) target->TouchMoved(dir);
    }
}

void TouchManager::touched(Vector2 pos) {
    const platform::Camera* camera = platform::Camera::Main();
    // Without a main camera the point has no place in the world, so the end of the touch is
    // dropped.
    if (!camera) return;
    const Vector2 world = camera->ScreenToWorld(pos);
    // Copied for the same reason as in moved().
    const std::vector<platform::SceneObject*> targets = touchables;
    for (platform::SceneObject* object : targets) {
        if (!object) continue;
        auto* target = object->GetComponent<ITouchable>();
        if (!target) continue;
        const auto* collider = object->GetComponent<platform::Collider2D>();
        if (collider && collider->OverlapPoint(world)) target->Touched();
    }
}

}  // namespace Dusklore
