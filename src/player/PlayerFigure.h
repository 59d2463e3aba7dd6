#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Dusklore {

// The walker's figure seen from above, on a child of the player. It faces the way it last
// walked (turning at most `turnSpeed` degrees a second) and keeps that facing while it stands,
// and it steps: its feet swing forward and back and its hands the other way in a cycle that
// advances with the distance walked, one full cycle (a left and a right step) per
// `stepLength` world units, so a faster walk takes the same steps sooner. Standing, the
// stride settles over `settleTime` seconds and the figure is still. Offsets are in the
// figure's own units (its up is its front); the parts' resting places are where the scene
// puts them. Every part is optional.
class PlayerFigure : public platform::Component {
  public:
    platform::SceneObject* leftFoot = nullptr;
    platform::SceneObject* rightFoot = nullptr;
    platform::SceneObject* leftHand = nullptr;
    platform::SceneObject* rightHand = nullptr;
    // Twists with the step.
    platform::SceneObject* body = nullptr;
    float stepLength = 0.5f;
    float footReach = 0.07f;
    float handReach = 0.04f;
    // Degrees the body twists at the height of a step.
    float sway = 8;
    float turnSpeed = 720;
    float settleTime = 0.15f;

    static void Describe(platform::ClassBuilder<PlayerFigure>& d);

    void Start() override;
    void LateUpdate() override;

    // Degrees counter-clockwise from world up.
    float Heading() const { return heading_; }
    // Radians of the step cycle walked so far.
    float Phase() const { return phase_; }
    // 0 standing to 1 in full stride.
    float Stride() const { return stride_; }

  private:
    void pose();

    platform::Vector2 lastPosition_;
    platform::Vector2 restLeftFoot_, restRightFoot_, restLeftHand_, restRightHand_;
    float heading_ = 0;
    float phase_ = 0;
    float stride_ = 0;
};

}  // namespace Dusklore
