#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class SceneObject;
}

namespace Dusklore {

// Keeps the camera's object over a target, trailing it on a critically damped spring: it
// eases in without overshooting, and the same motion comes out at any frame rate. It opens
// the stage already over the target. Sits on the object that carries the camera. Positions in
// world units, times in seconds of game time (a paused stage holds the camera still).
class FollowCamera : public platform::Component {
  public:
    // Without a target the camera stays where it is.
    platform::SceneObject* target = nullptr;
    // About the time the camera takes to catch up with a target that has stopped.
    float smoothTime = 0.35f;
    // Where the camera looks from, relative to the target.
    platform::Vector2 offset;

    static void Describe(platform::ClassBuilder<FollowCamera>& d);

    void Start() override;
    void LateUpdate() override;

    // The spring's speed now, in units per second.
    platform::Vector2 Velocity() const { return velocity; }

  private:
    platform::Vector2 goal() const;

    platform::Vector2 velocity;
};

}  // namespace Dusklore
