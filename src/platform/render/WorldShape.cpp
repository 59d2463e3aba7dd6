/*
 * The named constructors here start from a default shape and fill in only what its kind uses,
 * leaving the rest at its defaults.
 */
#include "platform/render/WorldShape.h"

namespace platform {

WorldShape WorldShape::Polygon(std::vector<Vector2> points, Color color) {
    WorldShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.color = color;
    return s;
}

WorldShape WorldShape::Box(Vector2 centre, Vector2 size, float degrees, Color color) {
    const Vector2 half = size * 0.5f;
    std::vector<Vector2> corners = {
        {-half.x, -half.y}, {half.x, -half.y}, {half.x, half.y}, {-half.x, half.y}};
    // Corners turn about the origin before the centre is added, so the box spins in place: with
    // centre (5, 0), size (2, 4) and 90 degrees, (-1, -2) becomes (2, -1), then (7, -1).
    for (Vector2& c : corners) c = centre + Vector2::Rotate(c, degrees);
    return Polygon(std::move(corners), color);
}

WorldShape WorldShape::Circle(Vector2 centre, float radius, Color color) {
    WorldShape s;
    s.kind = Kind::Circle;
    s.centre = centre;
    s.radius = radius;
    s.color = color;
    return s;
}

WorldShape WorldShape::Chain(std::vector<Vector2> points, float width, Color color) {
    WorldShape s;
    s.kind = Kind::Chain;
    s.points = std::move(points);
    s.width = width;
    s.color = color;
    return s;
}

}  // namespace platform
