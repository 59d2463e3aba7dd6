#pragma once

#include "platform/physics/Effector2D.h"

namespace platform {

// A steady force in one direction: `forceAngle` degrees counter-clockwise from the x axis of
// the world, or of the effector's object unless `useGlobalAngle`; `forceMagnitude` newtons.
class AreaEffector2D : public Effector2D {
  public:
    float forceAngle = 0;
    float forceMagnitude = 0;
    bool useGlobalAngle = false;

    static void Describe(ClassBuilder<AreaEffector2D>& d);

  protected:
    Vector2 ForceOn(Collider2D& trigger, Vector2 at) const override;
};

}  // namespace platform
