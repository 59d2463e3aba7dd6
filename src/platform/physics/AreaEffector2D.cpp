/*
 * Yields one constant push for whatever collider and point it is asked about, by turning a vector
 * along the x axis.
 */
#include "platform/physics/AreaEffector2D.h"

#include "platform/core/ComponentRegistry.h"

namespace platform {

void AreaEffector2D::Describe(ClassBuilder<AreaEffector2D>& d) {
    d.Inherit<Effector2D>();
    d.Field("forceAngle", &AreaEffector2D::forceAngle);
    d.Field("forceMagnitude", &AreaEffector2D::forceMagnitude);
    d.Field("useGlobalAngle", &AreaEffector2D::useGlobalAngle);
}

Vector2 AreaEffector2D::ForceOn(Collider2D&, Vector2) const {
    const float angle = useGlobalAngle ? forceAngle : forceAngle + GetTransform().Rotation();
    // A magnitude of 10 at 90 degrees becomes about (0, 10).
    return Vector2::Rotate({forceMagnitude, 0}, angle);
}

}  // namespace platform
