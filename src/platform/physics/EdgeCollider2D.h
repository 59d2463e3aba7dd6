#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A chain of two-sided segments through `points` (local units, offset added); it has no
// inside, so it never contains a point.
class EdgeCollider2D : public Collider2D {
  public:
    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};

    static void Describe(ClassBuilder<EdgeCollider2D>& d);
    void Shapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace platform
