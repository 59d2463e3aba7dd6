#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A simple polygon through `points` (local units, offset added), in either winding. A convex
// one of up to 8 corners is one shape; any other is cut into triangles.
class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vector2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

    static void Describe(ClassBuilder<PolygonCollider2D>& d);
    void Shapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace platform
