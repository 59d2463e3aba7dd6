#pragma once

#include "platform/physics/Collider2D.h"

namespace platform {

// A rectangle `size` wide and high (local units) around the offset.
class BoxCollider2D : public Collider2D {
  public:
    Vector2 size{1, 1};

    static void Describe(ClassBuilder<BoxCollider2D>& d);
    void Shapes(std::vector<ColliderShape>& out) const override;
};

}  // namespace platform
