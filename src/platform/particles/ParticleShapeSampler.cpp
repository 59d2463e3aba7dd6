/*
 * Turns two or fewer random draws into a start point and a direction for one particle, first in
 * the shape's own frame and then in the emitter's.
 */
#include "platform/particles/ParticleShapeSampler.h"

#include <cmath>

#include "platform/particles/ParticleRandom.h"

namespace platform {

ShapeSample SampleShape(const ParticleShape& shape, ParticleRandom& random) {
    ShapeSample s;
    if (!shape.enabled) return s;
    const float radius = std::fabs(shape.radius);
    switch (shape.type) {
        case ParticleShapeType::Circle: {
            const float angle = random.Value() * math::Clamp(shape.arc, 0, 360);
            // Uniform over the ring's area, not its radius.
            const float inner = radius * (1 - math::Clamp01(shape.radiusThickness));
            // With radius 2 and thickness 0.5 the inner radius is 1, so the draw is from 1 to 4
            // and a middle draw of 2.5 gives r of about 1.58.
            const float r = std::sqrt(random.Range(inner * inner, radius * radius));
            s.direction = Vector2::Rotate({1, 0}, angle);
            s.position = s.direction * r;
            break;
        }
        case ParticleShapeType::Cone: {
            const float across = random.Range(-1, 1);
            s.position = {0, across * radius};
            s.direction = Vector2::Rotate({1, 0}, across * math::Clamp(shape.angle, 0, 90));
            break;
        }
        case ParticleShapeType::Edge:
            s.position = {random.Range(-radius, radius), 0};
            s.direction = {0, 1};
            break;
    }
    // The point turns about the shape's own origin before it is moved, so rotation does not swing
    // the shape around the emitter.
    s.position = shape.position + Vector2::Rotate(s.position, shape.rotation);
    s.direction = Vector2::Rotate(s.direction, shape.rotation);
    return s;
}

}  // namespace platform
