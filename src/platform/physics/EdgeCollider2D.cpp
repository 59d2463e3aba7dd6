/*
 * Turns the point list into one open chain shape, shifted by the collider's offset.
 */
#include "platform/physics/EdgeCollider2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"

namespace platform {

void EdgeCollider2D::Describe(ClassBuilder<EdgeCollider2D>& d) {
    d.Inherit<Collider2D>();
    d.Field("points", &EdgeCollider2D::points, PhysicsRanges::Position());
}

void EdgeCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    // A segment needs two points; with fewer, nothing is appended and `out` keeps what it already
    // held.
    if (points.size() < 2) return;
    ColliderShape s{ColliderShape::Kind::Edges, {}, 0};
    s.points.reserve(points.size());
    for (Vector2 p : points) s.points.push_back(p + offset);
    out.push_back(std::move(s));
}

}  // namespace platform
