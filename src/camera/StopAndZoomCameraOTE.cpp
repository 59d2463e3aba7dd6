/*
 * Hands the camera over from following to a timed linear blend. The player's entry records the
 * camera's width and position as the starting point; Update then moves both towards zoomValue and
 * this object's position, writing the width through ScaleCamera, which derives the lens size from
 * it. The end values are still written in every update after the blend is over, so they override
 * other changes to sceneWidth.
 */
#include "camera/StopAndZoomCameraOTE.h"

#include "camera/ScaleCamera.h"
#include "platform/camera/FollowCamera.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/DrawRanges.h"
#include "player/Player.h"

namespace Dusklore {

using platform::Vector3;

void StopAndZoomCameraOTE::Describe(platform::ClassBuilder<StopAndZoomCameraOTE>& d) {
    d.Field("followCamera", &StopAndZoomCameraOTE::followCamera);
    d.Field("scaleCamera", &StopAndZoomCameraOTE::scaleCamera);
    d.Field("zoomValue", &StopAndZoomCameraOTE::zoomValue, platform::DrawRanges::ViewSize());
    d.Field("zoomDuration", &StopAndZoomCameraOTE::zoomDuration);
}

void StopAndZoomCameraOTE::Start() {
    accumTime = 0;
    // Read once here, so moving this object later does not move the camera's goal.
    cameraPosTarget = GetTransform().Position();
}

void StopAndZoomCameraOTE::OnTriggerEnter(platform::Collider2D& other) {
    if (!other.Object().GetComponent<Player>()) return;
    if (scaleCamera) {
        zoomStart = true;
        startZoomValue = scaleCamera->sceneWidth;
        // Positions are flat here: the camera keeps its own depth by construction.
        cameraPosSource = scaleCamera->GetTransform().Position();
        cameraPosTarget.z = cameraPosSource.z;
    }
    if (followCamera) followCamera->SetEnabled(false);
}

void StopAndZoomCameraOTE::Update() {
    // zoomStart is raised only when scaleCamera is set, so the pointer is used below without a
    // check.
    if (!zoomStart) return;
    accumTime += platform::Time::DeltaTime();
    // A zero duration would divide by zero: it jumps straight to the end.
    const float t = zoomDuration > 0 ? platform::math::Clamp01(accumTime / zoomDuration) : 1.0f;
    // From width 10 to 16 over 5 seconds: after 2.5 seconds t is 0.5 and the width is 13.
    scaleCamera->sceneWidth = startZoomValue + (zoomValue - startZoomValue) * t;
    const Vector3 at{cameraPosSource.x + (cameraPosTarget.x - cameraPosSource.x) * t,
                     cameraPosSource.y + (cameraPosTarget.y - cameraPosSource.y) * t,
                     cameraPosSource.z + (cameraPosTarget.z - cameraPosSource.z) * t};
    scaleCamera->GetTransform().SetPosition(at.XY());
}

}  // namespace Dusklore
