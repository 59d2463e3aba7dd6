/*
 * Recomputes the camera's orthographic size in each update, so a change of sceneWidth or of the
 * screen needs no notification.
 */
#include "camera/ScaleCamera.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawRanges.h"

namespace Dusklore {

using platform::Screen;

void ScaleCamera::Describe(platform::ClassBuilder<ScaleCamera>& d) {
    d.Field("sceneWidth", &ScaleCamera::sceneWidth, platform::DrawRanges::ViewSize());
}

void ScaleCamera::Start() {
    _camera = GetComponent<platform::Camera>();
}

void ScaleCamera::Update() {
    const int width = Screen::Width();
    if (width == 0 || !_camera) return;
    // Half the view height in world units: sceneWidth 10 on a 1000 by 2000 screen gives 10.
    _camera->orthographicSize =
        sceneWidth / static_cast<float>(width) * 0.5f * static_cast<float>(Screen::Height());
}

}  // namespace Dusklore
