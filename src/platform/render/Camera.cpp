/*
 * Keeps the enabled cameras in one shared list and converts between screen pixels and world units.
 * OnEnable and OnDisable maintain the list in enabling order, and Main picks from it. Both
 * conversions take their scale from UnitsPerPixel and their origin and turn from the transform, so
 * they undo each other up to rounding.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Screen.h"
#include "platform/core/Services.h"
#include "platform/render/DrawRanges.h"

namespace platform {
namespace {
struct EnabledList {
    std::vector<Camera*> cameras;
};
std::vector<Camera*>& EnabledCameras() {
    return Services::Get<EnabledList>().cameras;
}
}  // namespace

void Camera::Describe(ClassBuilder<Camera>& d) {
    d.Field("orthographicSize", &Camera::orthographicSize, DrawRanges::ViewSize());
    d.Field("isMain", &Camera::isMain);
    d.Field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::Main() {
    // Of several cameras marked main the earliest enabled wins; one disabled and enabled again
    // goes to the back.
    for (Camera* c : EnabledCameras()) {
        if (c->isMain) return c;
    }
    return EnabledCameras().empty() ? nullptr : EnabledCameras().front();
}

void Camera::OnEnable() {
    EnabledCameras().push_back(this);
}

void Camera::OnDisable() {
    auto& v = EnabledCameras();
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

float Camera::UnitsPerPixel() const {
    // With orthographicSize 5 and a screen 1000 pixels high this is 10 / 1000 = 0.01.
    return 2.0f * orthographicSize / static_cast<float>(Screen::Height());
}

float Camera::HalfWidth() const {
    return orthographicSize * Screen::Width() / static_cast<float>(Screen::Height());
}

Vector2 Camera::ScreenToWorld(Vector2 screen) const {
    const float upp = UnitsPerPixel();
    const Vector2 fromCentre{screen.x - Screen::Width() * 0.5f, screen.y - Screen::Height() * 0.5f};
    return GetTransform().Position() + Vector2::Rotate(fromCentre * upp, GetTransform().Rotation());
}

Camera::ScreenMapping::ScreenMapping(const Camera& camera)
    : position_(camera.GetTransform().Position()),
      upp_(camera.UnitsPerPixel()),
      halfWidth_(Screen::Width() * 0.5f),
      halfHeight_(Screen::Height() * 0.5f) {
    // Negated to take the camera's turn out of a world offset, the reverse of the rotation in
    // ScreenToWorld.
    const float r = -camera.GetTransform().Rotation() * math::kDeg2Rad;
    cos_ = std::cos(r);
    sin_ = std::sin(r);
}

Vector2 Camera::WorldToScreen(Vector2 world) const {
    return ScreenMapping(*this)(world);
}

}  // namespace platform
