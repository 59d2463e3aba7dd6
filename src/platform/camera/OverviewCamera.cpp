/*
 * Measures a scene's bounds when it loads and, each frame, points the main camera at them.
 * SceneLoaded stores the bounds that LateFrame reads; without bounds, neither the screen nor the
 * camera is touched.
 */
#include "platform/camera/OverviewCamera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {
// The bounds' size with the margin, and never under the least span either way.
Vector2 FramedSpan(const SceneBounds& bounds) {
    const Vector2 size = bounds.Size();
    // One margin serves both axes: bounds of 20 by 10 get 0.8 on each side and span 21.6 by 11.6.
    const float margin = std::max(size.x, size.y) * OverviewCamera::kMargin;
    return {std::max(size.x + 2 * margin, OverviewCamera::kMinimumSpan),
            std::max(size.y + 2 * margin, OverviewCamera::kMinimumSpan)};
}
}  // namespace

OverviewCamera::OverviewCamera(std::optional<int> longSide) : longSide_(longSide) {}

// For that 21.6 by 11.6 span, aspect 2 gives a half height of 5.8, set by the height; aspect 1
// gives 10.8, set by the width.
OverviewCamera::View OverviewCamera::Framing(const SceneBounds& bounds, float aspect) {
    const Vector2 span = FramedSpan(bounds);
    // Whichever way the bounds are the tighter fit sets the lens; the other way shows more.
    const float halfHeight = std::max(span.y, span.x / std::max(aspect, 1e-6f)) * 0.5f;
    return {bounds.Centre(), halfHeight};
}

OverviewCamera::Size OverviewCamera::PictureSize(const SceneBounds& bounds, int longSide) {
    const Vector2 span = FramedSpan(bounds);
    // At least kMinimumSpan, so the division is sound. With longSide 1080 the same span gives 1080
    // by 580 pixels.
    const float longer = std::max(span.x, span.y);
    const auto side = [&](float length) {
        return std::max(1, static_cast<int>(std::lround(longSide * length / longer)));
    };
    return {side(span.x), side(span.y)};
}

void OverviewCamera::SceneLoaded(Scene& scene) {
    bounds_ = SceneBounds::Of(scene);
    if (bounds_ && longSide_) {
        const Size size = PictureSize(*bounds_, *longSide_);
        Screen::SetSize(size.width, size.height);
    }
}

void OverviewCamera::LateFrame() {
    Camera* camera = Camera::Main();
    if (!camera || !bounds_) return;
    const View view = Framing(
        *bounds_, static_cast<float>(Screen::Width()) / static_cast<float>(Screen::Height()));
    camera->GetTransform().SetPosition(view.centre);
    camera->GetTransform().SetRotation(0);
    camera->orthographicSize = view.orthographicSize;
}

}  // namespace platform
