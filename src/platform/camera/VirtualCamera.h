#pragma once

#include "platform/core/Component.h"

namespace platform {

class SceneObject;

// A view the main camera can take: where its object stands (and its turn), and how much it
// shows. The enabled virtual camera with the highest `priority` is live (a tie goes to the one
// enabled last); each frame, after the late frame hooks, the camera rig puts the main camera
// where the live one is and gives it the lens size. With `follow` set the virtual camera first
// moves over that object.
class VirtualCamera : public Component {
  public:
    // Half the view's height in world units, as a camera's orthographic size.
    float lensOrthographicSize = 5;
    SceneObject* follow = nullptr;
    int priority = 10;

    static void Describe(ClassBuilder<VirtualCamera>& d);
    // The live virtual camera, or null when none is enabled.
    static VirtualCamera* Live();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace platform
