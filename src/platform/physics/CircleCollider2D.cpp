/*
 * Gives the disc as one circle shape whose only point is the centre.
 */
#include "platform/physics/CircleCollider2D.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"

namespace platform {

void CircleCollider2D::Describe(ClassBuilder<CircleCollider2D>& d) {
    d.Inherit<Collider2D>();
    d.Field("radius", &CircleCollider2D::radius, PhysicsRanges::Size());
}

void CircleCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    // The absolute value makes a radius of -0.5 count as 0.5.
    out.push_back({ColliderShape::Kind::Circle, {offset}, std::fabs(radius)});
}

}  // namespace platform
