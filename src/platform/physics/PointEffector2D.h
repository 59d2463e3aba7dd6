#pragma once

#include "platform/physics/Effector2D.h"

namespace platform {

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

template <>
struct EnumNames<EffectorForceMode2D> {
    static constexpr std::pair<const char*, EffectorForceMode2D> kNames[] = {
        {"Constant", EffectorForceMode2D::Constant},
        {"InverseLinear", EffectorForceMode2D::InverseLinear},
        {"InverseSquared", EffectorForceMode2D::InverseSquared}};
};

// A force along the line from the centre of the effector's trigger collider to the force
// point: positive `forceMagnitude` (newtons) pushes away, negative pulls in. With the inverse
// modes it is divided by the distance (times `distanceScale`), or its square; distances below
// 0.1 count as 0.1.
class PointEffector2D : public Effector2D {
  public:
    float forceMagnitude = 0;
    EffectorForceMode2D forceMode = EffectorForceMode2D::Constant;
    float distanceScale = 1;

    static void Describe(ClassBuilder<PointEffector2D>& d);

  protected:
    Vector2 ForceOn(Collider2D& trigger, Vector2 at) const override;
};

}  // namespace platform
