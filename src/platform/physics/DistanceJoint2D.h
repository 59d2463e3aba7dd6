#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

// Keeps two anchor points `distance` metres apart, or at most that far apart when
// `maxDistanceOnly` is set (a rope or chain). Anchors are in each body's local frame; the
// connected anchor is a world point when there is no connected body.
class DistanceJoint2D : public Joint2D {
  public:
    Vector2 anchor;
    Vector2 connectedAnchor;
    // Takes the anchors' distance when the joint is made as `distance`.
    bool autoConfigureDistance = false;
    float distance = 1;
    bool maxDistanceOnly = false;
    // How far (metres) the solver may leave a taut joint short of or past its distance; a
    // chain whose ends are this close to its distance is fully stretched.
    static constexpr float kLengthTolerance = 0.005f;

    static void Describe(ClassBuilder<DistanceJoint2D>& d);

  protected:
    b2Joint* Create(PhysicsWorld& world) override;
};

}  // namespace platform
