#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class SceneObject;

// Keeps its object (a camera, or a virtual camera of the rig) over a target, trailing it on a
// critically damped spring: it eases in without overshooting, and the same motion comes out
// at any frame rate. It opens the stage already over the target. Switched off, it leaves the
// camera where it is. Positions in world units, times in seconds of game time (a paused stage
// holds the camera still).
class FollowCamera : public Component {
  public:
    // Without a target the camera stays where it is.
    SceneObject* target = nullptr;
    // About the time the camera takes to catch up with a target that has stopped.
    float smoothTime = 0.35f;
    // Where the camera looks from, relative to the target.
    Vector2 offset;

    static void Describe(ClassBuilder<FollowCamera>& d);

    void Start() override;
    void LateUpdate() override;

    // The spring's speed now, in units per second.
    Vector2 Velocity() const { return velocity; }

  private:
    Vector2 goal() const;

    Vector2 velocity;
};

}  // namespace platform
