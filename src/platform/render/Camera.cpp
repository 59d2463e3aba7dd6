#include "platform/render/Camera.h"

#include <algorithm>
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

Vector2 Camera::WorldToScreen(Vector2 world) const {
    const float upp = UnitsPerPixel();
    const Vector2 local =
        Vector2::Rotate(world - GetTransform().Position(), -GetTransform().Rotation()) / upp;
    return {local.x + Screen::Width() * 0.5f, local.y + Screen::Height() * 0.5f};
}

}  // namespace platform
