/*
 * Moves the live virtual camera over its follow target, if it has one, then copies its position,
 * rotation and lens size to the main camera.
 */
#include "platform/camera/CameraRig.h"

#include "platform/camera/VirtualCamera.h"
#include "platform/core/SceneObject.h"
#include "platform/render/Camera.h"

namespace platform {

void CameraRig::LateFrame() {
    VirtualCamera* live = VirtualCamera::Live();
    if (!live) return;
    Transform& view = live->GetTransform();
    // Must come before the copy below, or the main camera would trail by a frame.
    if (live->follow) view.SetPosition(live->follow->GetTransform().Position());
    Camera* main = Camera::Main();
    if (!main) return;
    Transform& t = main->GetTransform();
    t.SetPosition(view.Position());
    t.SetRotation(view.Rotation());
    main->orthographicSize = live->lensOrthographicSize;
}

}  // namespace platform
