/*
 * Turns an outline of corners into convex shapes for a collider. Shapes adds the offset, puts the
 * corners in counter-clockwise order, then passes a small convex outline on whole or has
 * Triangulate cut it up. The order matters, because Cross, Convex and InTriangle read a positive
 * sign as a left turn.
 */
#include "platform/physics/PolygonCollider2D.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"

namespace platform {
namespace {

float Cross(Vector2 a, Vector2 b, Vector2 c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Points on a side count as inside, so a corner that touches a candidate ear blocks it.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

bool Convex(const std::vector<Vector2>& p) {
    const std::size_t n = p.size();
    for (std::size_t i = 0; i < n; ++i) {
        // Three corners in a line give 0 and count as not convex.
        if (Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    }
    return true;
}

// Ear clipping of a counter-clockwise simple polygon; gives up on a self-crossing one.
void Triangulate(std::vector<Vector2> p, std::vector<ColliderShape>& out) {
    // Each pass cuts one corner off, so six corners end as four triangles.
    while (p.size() > 3) {
        bool clipped = false;
        const std::size_t n = p.size();
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = p[(i + n - 1) % n];
            const Vector2 b = p[i];
            const Vector2 c = p[(i + 1) % n];
            if (Cross(a, b, c) <= 0) continue;
            bool ear = true;
            for (std::size_t k = 0; k < n && ear; ++k) {
                if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
                if (InTriangle(p[k], a, b, c)) ear = false;
            }
            if (!ear) continue;
            out.push_back({ColliderShape::Kind::Polygon, {a, b, c}, 0});
            p.erase(p.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // Triangles already added stay in `out`.
        if (!clipped) return;
    }
    if (p.size() == 3 && Cross(p[0], p[1], p[2]) > 0)
        out.push_back({ColliderShape::Kind::Polygon, p, 0});
}

}  // namespace

void PolygonCollider2D::Describe(ClassBuilder<PolygonCollider2D>& d) {
    d.Inherit<Collider2D>();
    d.Field("points", &PolygonCollider2D::points, PhysicsRanges::Position());
}

void PolygonCollider2D::Shapes(std::vector<ColliderShape>& out) const {
    if (points.size() < 3) return;
    std::vector<Vector2> p;
    p.reserve(points.size());
    for (Vector2 v : points) p.push_back(v + offset);
    // Twice the signed area: the default unit square sums to 4 * 0.5 = 2, and the same square
    // clockwise to -2.
    float area = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Vector2 a = p[i];
        const Vector2 b = p[(i + 1) % p.size()];
        area += a.x * b.y - a.y * b.x;
    }
    if (area < 0) std::reverse(p.begin(), p.end());
    if (p.size() <= 8 && Convex(p)) {
        out.push_back({ColliderShape::Kind::Polygon, std::move(p), 0});
        return;
    }
    Triangulate(std::move(p), out);
}

}  // namespace platform
