#pragma once

#include "platform/physics/Joint2D.h"

namespace platform {

// A pivot: the body turns about `anchor` (in its local frame), pinned to the connected body or
// to the world. The joint angle is the connected side's angle minus this body's, relative to
// when the joint was made: turning this body clockwise on a world pivot raises it. With
// `useLimits` the angle stays between `lowerAngle` and `upperAngle` (degrees).
class HingeJoint2D : public Joint2D {
  public:
    Vector2 anchor;
    bool useLimits = false;
    float lowerAngle = 0;
    float upperAngle = 0;

    static void Describe(ClassBuilder<HingeJoint2D>& d);

    // Degrees; 0 before the joint exists.
    float JointAngle() const;
    void SetUseLimits(bool on);
    void SetLimits(float lowerDegrees, float upperDegrees);

  protected:
    b2Joint* Create(PhysicsWorld& world) override;
};

}  // namespace platform
