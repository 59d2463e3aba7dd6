/*
 * Gives the box as a single four-cornered polygon in local units, with the offset already added.
 */
#include "platform/physics/BoxCollider2D.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"

namespace platform {

void BoxCollider2D::Describe(ClassBuilder<BoxCollider2D>& d) {
    d.Inherit<Collider2D>();
    d.Field("size", &BoxCollider2D::size, PhysicsRanges::Size());
}

void BoxCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    // Without the absolute value, one negative axis would turn the corners clockwise; size (-2, 1)
    // gives half extents 1 and 0.5.
    const float hx = std::fabs(size.x) * 0.5f;
    const float hy = std::fabs(size.y) * 0.5f;
    out.push_back({ColliderShape::Kind::Polygon,
                   {offset + Vector2{-hx, -hy}, offset + Vector2{hx, -hy}, offset + Vector2{hx, hy},
                    offset + Vector2{-hx, hy}},
                   0});
}

}  // namespace platform
