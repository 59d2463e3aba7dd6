#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A disc of `radius` (local units) around the offset.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

    static void Describe(ClassBuilder<CircleCollider2D>& d);
    void Shapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace platform
