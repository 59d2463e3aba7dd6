#include "platform/navigation/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/navigation/PathAgent.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

float DistanceToSegment(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    const float t = len2 > 0 ? math::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

// A multiply-xor hash of quantised numbers, a whole number at a time: two outlines that
// differ by less than the quantum are the same to the graph.
struct KeyHasher {
    float quantum;
    std::uint64_t h = 1469598103934665603ull;
    void Add(float v) {
        // Kept inside the range of a whole number: a body that has flown far off still hashes.
        const double steps =
            std::clamp(std::floor(static_cast<double>(v) / quantum + 0.5), -9.0e18, 9.0e18);
        const auto q = std::isnan(steps) ? std::int64_t{0} : static_cast<std::int64_t>(steps);
        h ^= static_cast<std::uint64_t>(q);
        h *= 0x9e3779b97f4a7c15ull;
        h ^= h >> 29;
    }
};

void Finish(NavObstacle& o, float quantum) {
    KeyHasher k{quantum};
    k.Add(static_cast<float>(o.kind));
    k.Add(o.radius);
    if (o.kind == NavObstacle::Kind::Circle) {
        const Vector2 c = o.points.front();
        o.min = {c.x - o.radius, c.y - o.radius};
        o.max = {c.x + o.radius, c.y + o.radius};
    } else {
        o.min = o.max = o.points.front();
        for (Vector2 p : o.points) {
            o.min = {std::min(o.min.x, p.x), std::min(o.min.y, p.y)};
            o.max = {std::max(o.max.x, p.x), std::max(o.max.y, p.y)};
        }
    }
    for (Vector2 p : o.points) {
        k.Add(p.x);
        k.Add(p.y);
    }
    o.key = k.h;
}

}  // namespace

bool NavObstacle::Covers(Vector2 p, float halfWidth) const {
    switch (kind) {
        case Kind::Circle:
            return (p - points.front()).SqrMagnitude() <= radius * radius;
        case Kind::Chain:
            for (std::size_t i = 1; i < points.size(); ++i) {
                if (DistanceToSegment(p, points[i - 1], points[i]) <= halfWidth) return true;
            }
            return false;
        case Kind::Polygon: {
            // Inside a convex outline: on the same side of every edge, whichever the winding.
            bool anyPositive = false;
            bool anyNegative = false;
            for (std::size_t i = 0; i < points.size(); ++i) {
                const Vector2 a = points[i];
                const Vector2 b = points[(i + 1) % points.size()];
                const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
                if (cross > 0) anyPositive = true;
                if (cross < 0) anyNegative = true;
                if (anyPositive && anyNegative) return false;
            }
            return true;
        }
    }
    return false;
}

std::vector<NavObstacle> CollectNavObstacles(const Scene& scene, LayerMask layers,
                                             float keyQuantum) {
    std::vector<NavObstacle> out;
    std::vector<ColliderShape> shapes;
    // The scene's flat component walk, in creation order: a rescan walks it often, and it costs
    // no allocation per object as a walk down the object tree does.
    scene.ForEachActiveComponent([&](Component& component) {
        const auto* c = dynamic_cast<const Collider2D*>(&component);
        if (!c || c->isTrigger) return;
        if (!layers.Contains(c->Object().Layer())) return;
        if (c->ContactObject().GetComponent<PathAgent>()) return;
        shapes.clear();
        c->Shapes(shapes);
        const Transform& t = c->GetTransform();
        const Vector2 scale = t.LossyScale();
        for (const ColliderShape& s : shapes) {
            if (s.points.empty()) continue;
            NavObstacle o;
            switch (s.kind) {
                case ColliderShape::Kind::Circle:
                    o.kind = NavObstacle::Kind::Circle;
                    o.points = {t.TransformPoint(s.points.front())};
                    o.radius = s.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
                    break;
                case ColliderShape::Kind::Polygon:
                case ColliderShape::Kind::Edges:
                    o.kind = s.kind == ColliderShape::Kind::Polygon ? NavObstacle::Kind::Polygon
                                                                    : NavObstacle::Kind::Chain;
                    for (Vector2 p : s.points) o.points.push_back(t.TransformPoint(p));
                    break;
            }
            Finish(o, keyQuantum);
            out.push_back(std::move(o));
        }
    });
    return out;
}

}  // namespace platform
