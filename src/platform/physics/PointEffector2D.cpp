/*
 * Works out the push or pull of a point effector at one point and registers its tuning fields.
 */
#include "platform/physics/PointEffector2D.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"

namespace platform {

void PointEffector2D::Describe(ClassBuilder<PointEffector2D>& d) {
    d.Inherit<Effector2D>();
    d.Field("forceMagnitude", &PointEffector2D::forceMagnitude);
    d.Field("forceMode", &PointEffector2D::forceMode);
    d.Field("distanceScale", &PointEffector2D::distanceScale);
}

Vector2 PointEffector2D::ForceOn(Collider2D& trigger, Vector2 at) const {
    const Vector2 away = at - trigger.WorldCentre();
    const Vector2 direction = away.Normalized();
    // The floor keeps the divisions below from blowing up at the centre. At distance 2 with scale
    // 1, a magnitude of 10 becomes 5 in InverseLinear and 2.5 in InverseSquared.
    const float d = std::max(0.1f, away.Magnitude() * distanceScale);
    float magnitude = forceMagnitude;
    if (forceMode == EffectorForceMode2D::InverseLinear) magnitude /= d;
    if (forceMode == EffectorForceMode2D::InverseSquared) magnitude /= d * d;
    return direction * magnitude;
}

}  // namespace platform
