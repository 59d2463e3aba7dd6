/*
 * Holds what the collider kinds share: joining and leaving the current physics world as they are
 * enabled and disabled, point tests, and finding the body they move with. Point tests ask the
 * derived class for its outline and use the live transform, so they need no fixtures.
 */
#include "platform/physics/Collider2D.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/ColliderBuilder.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PhysicsRanges.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {
// Counts the edges crossed by a ray from q towards +x; an odd count means inside. From the middle
// of a square the ray meets one edge.
bool InsidePolygon(const std::vector<Vector2>& p, Vector2 q) {
    bool inside = false;
    for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) {
        // The first test passes only edges whose ends lie on different sides of q.y, so the
        // division below never meets a zero height.
        if ((p[i].y > q.y) != (p[j].y > q.y) &&
            q.x < (p[j].x - p[i].x) * (q.y - p[i].y) / (p[j].y - p[i].y) + p[i].x) {
            inside = !inside;
        }
    }
    return inside;
}
}  // namespace

int Collision2D::Layer() const {
    return object ? object->Layer() : 0;
}

void Collider2D::Describe(ClassBuilder<Collider2D>& d) {
    d.Field("offset", &Collider2D::offset, PhysicsRanges::Position());
    d.Field("isTrigger", &Collider2D::isTrigger);
    d.Field("friction", &Collider2D::friction, PhysicsRanges::Factor());
    d.Field("bounciness", &Collider2D::bounciness, PhysicsRanges::Factor());
    d.Operation("SetEnabled", &Collider2D::SetEnabled);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Collider2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(*this);
}

bool Collider2D::OverlapPoint(Vector2 worldPoint) const {
    if (!IsActiveAndEnabled()) return false;
    const Transform& t = GetTransform();
    std::vector<ColliderShape> shapes;
    Shapes(shapes);
    const Vector2 local = t.InverseTransformPoint(worldPoint);
    const Vector2 scale = t.LossyScale();
    // Circles are tested in world space, because undoing an uneven scale would make them ellipses.
    // With scale (2, 1), a radius of 0.5 reaches 1 in every direction.
    const float circleScale = std::max(std::fabs(scale.x), std::fabs(scale.y));
    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Circle:
                if (!s.points.empty() && Vector2::Distance(t.TransformPoint(s.points[0]),
                                                           worldPoint) <= s.radius * circleScale) {
                    return true;
                }
                break;
            case ColliderShape::Kind::Polygon:
                if (s.points.size() >= 3 && InsidePolygon(s.points, local)) return true;
                break;
            case ColliderShape::Kind::Edges:
                break;
        }
    }
    return false;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    // Existing fixtures sit on the stored body, which a fresh search of the parents might no
    // longer find; null there means the static world.
    return built_ ? body_ : ColliderBuilder::FindBody(*this);
}

Vector2 Collider2D::WorldCentre() const {
    return GetTransform().TransformPoint(offset);
}

SceneObject& Collider2D::ContactObject() const {
    Rigidbody2D* body = AttachedRigidbody();
    return body ? body->Object() : Object();
}

}  // namespace platform
