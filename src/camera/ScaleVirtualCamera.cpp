/*
 * Fits the virtual camera's lens to a view width. Start makes the first fit; after that Update
 * compares the current screen size and sceneWidth with the values stored at the last fit and calls
 * adjust when they differ. adjust stores the new values itself, which ends the refitting until the
 * next change.
 */
#include "camera/ScaleVirtualCamera.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/render/DrawRanges.h"
#include "platform/serialization/FloatText.h"

namespace Dusklore {

using platform::Screen;
using platform::Vector3;

namespace {
// Squared distance below which two (width, height, sceneWidth) triples count as the same.
constexpr float kSameValues = 1e-10f;
}  // namespace

void ScaleVirtualCamera::Describe(platform::ClassBuilder<ScaleVirtualCamera>& d) {
    d.Field("sceneWidth", &ScaleVirtualCamera::sceneWidth, platform::DrawRanges::ViewSize());
}

Vector3 ScaleVirtualCamera::current() const {
    return {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()), sceneWidth};
}

void ScaleVirtualCamera::Start() {
    platform::Log::Write("start");
    virtualCamera = GetComponent<platform::VirtualCamera>();
    previousValues = current();
    adjust();
}

void ScaleVirtualCamera::Update() {
    const Vector3 now = current();
    const float dx = now.x - previousValues.x;
    const float dy = now.y - previousValues.y;
    const float dz = now.z - previousValues.z;
    if (dx * dx + dy * dy + dz * dz >= kSameValues) adjust();
}

void ScaleVirtualCamera::adjust() {
    const int width = Screen::Width();
    const int height = Screen::Height();
    // A zero width would divide by zero. previousValues is left alone, so a usable width that
    // differs from it still triggers a fit later.
    if (width == 0) return;
    // Half the visible height: sceneWidth 10 on a 1000 by 2000 screen gives 10 * 2000 / 1000 * 0.5
    // = 10.
    const float size = sceneWidth * static_cast<float>(height) / static_cast<float>(width) * 0.5f;
    if (virtualCamera) virtualCamera->lensOrthographicSize = size;
    previousValues = current();
    platform::Log::Write("scene " + platform::FloatText::General(sceneWidth) + " screen " +
                         std::to_string(width) + ":" + std::to_string(height) + " orth " +
                         platform::FloatText::General(size));
}

}  // namespace Dusklore
