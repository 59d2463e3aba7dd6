/*
 * Carries a collider's outline from its object's local frame through the world into the frame of a
 * Box2D body, and makes fixtures of the parts Box2D can use. Build picks the body, creates the
 * fixtures and stores a key of what they came from. Reshape overwrites the same fixtures when the
 * new outline has the same layout, and Destroy undoes Build. A built collider uses either a static
 * body of its own or a rigid body's, not both.
 */
#include "platform/physics/ColliderBuilder.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {

// The way from a collider's local points to its body's frame. It borrows the transform, so it is
// meant for use within one call.
struct Frame {
    const Transform* object;
    b2Vec2 bodyPosition;
    float bodyAngle;
    float circleScale;

    b2Vec2 ToBody(Vector2 local) const {
        const Vector2 world = object->TransformPoint(local);
        const b2Vec2 d = ToB2(world) - bodyPosition;
        // Undoes the body's rotation after its position is taken off. For a body at (3, 0) turned
        // by 90 degrees, the world point (3, 2) becomes (2, 0).
        return b2MulT(b2Rot(bodyAngle), d);
    }
};

Frame MakeFrame(const Collider2D& c, const b2Body* body) {
    const Transform& t = c.GetTransform();
    const Vector2 s = t.LossyScale();
    Frame f{&t, body ? body->GetPosition() : b2Vec2(0, 0), body ? body->GetAngle() : 0.0f,
            std::max(std::fabs(s.x), std::fabs(s.y))};
    return f;
}

// Positive when the path a, b, c turns left, negative when it turns right, zero when the three lie
// on a line.
float Cross(b2Vec2 a, b2Vec2 b, b2Vec2 c) {
    return b2Cross(b - a, c - a);
}

// Box2D asserts on outlines it cannot use; those are refused here instead.
bool UsablePolygon(const b2Vec2* p, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const b2Vec2& a = p[i];
        const b2Vec2& b = p[(i + 1) % n];
        // Neighbouring corners closer than half the slop would be welded into one by Box2D,
        // leaving fewer corners than were passed.
        if (b2DistanceSquared(a, b) < 0.25f * b2_linearSlop * b2_linearSlop) return false;
        area += b2Cross(a, b);
    }
    // A scale that is negative on one axis mirrors the outline and makes it clockwise. Taking the
    // sign of the area lets both windings through the corner test.
    const float sign = area > 0 ? 1.0f : -1.0f;
    for (int i = 0; i < n; ++i) {
        // Every corner must turn the same way. A dent gives a negative value and three corners in
        // line give 0; both refuse the polygon.
        if (sign * Cross(p[i], p[(i + 1) % n], p[(i + 2) % n]) <= 0) return false;
    }
    // The sum of cross products is twice the area, hence the half.
    return std::fabs(area) * 0.5f > b2_epsilon;
}

// The Box2D shapes for an outline, in the body's frame.
void MakeShapes(const Collider2D& c, const Frame& frame,
                std::vector<std::unique_ptr<b2Shape>>& out) {
    std::vector<ColliderShape> shapes;
    c.Shapes(shapes);
    for (const ColliderShape& s : shapes) {
        switch (s.kind) {
            case ColliderShape::Kind::Circle: {
                const float r = s.radius * frame.circleScale;
                // Written as a negated comparison so that a NaN radius is refused along with one
                // that is too small.
                if (s.points.empty() || !(r > b2_linearSlop)) break;
                auto circle = std::make_unique<b2CircleShape>();
                circle->m_p = frame.ToBody(s.points[0]);
                circle->m_radius = r;
                out.push_back(std::move(circle));
                break;
            }
            case ColliderShape::Kind::Polygon: {
                b2Vec2 p[b2_maxPolygonVertices];
                const int n = static_cast<int>(s.points.size());
                // Must come before the copy, since p has room for b2_maxPolygonVertices corners
                // only. Too few corners are caught by UsablePolygon.
                if (n > b2_maxPolygonVertices) break;
                for (int i = 0; i < n; ++i) p[i] = frame.ToBody(s.points[i]);
                if (!UsablePolygon(p, n)) break;
                auto polygon = std::make_unique<b2PolygonShape>();
                polygon->Set(p, n);
                out.push_back(std::move(polygon));
                break;
            }
            case ColliderShape::Kind::Edges: {
                for (std::size_t i = 0; i + 1 < s.points.size(); ++i) {
                    const b2Vec2 a = frame.ToBody(s.points[i]);
                    const b2Vec2 b = frame.ToBody(s.points[i + 1]);
                    // Only the short segment is dropped; the chain goes on from its far end, so
                    // the gap stays below the slop.
                    if (b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
                    auto edge = std::make_unique<b2EdgeShape>();
                    edge->SetTwoSided(a, b);
                    out.push_back(std::move(edge));
                }
                break;
            }
        }
    }
}

// Whether b can be written over a by CopyShape without changing the kind of shape or a polygon's
// corner count.
bool SameLayout(const b2Shape& a, const b2Shape& b) {
    if (a.GetType() != b.GetType()) return false;
    if (a.GetType() == b2Shape::e_polygon) {
        return static_cast<const b2PolygonShape&>(a).m_count ==
               static_cast<const b2PolygonShape&>(b).m_count;
    }
    return true;
}

// Both shapes must be of the same type, as the casts do not check it. Assigning the contents keeps
// the shape object that the fixture owns.
void CopyShape(b2Shape& to, const b2Shape& from) {
    switch (from.GetType()) {
        case b2Shape::e_circle:
            static_cast<b2CircleShape&>(to) = static_cast<const b2CircleShape&>(from);
            break;
        case b2Shape::e_polygon:
            static_cast<b2PolygonShape&>(to) = static_cast<const b2PolygonShape&>(from);
            break;
        case b2Shape::e_edge:
            static_cast<b2EdgeShape&>(to) = static_cast<const b2EdgeShape&>(from);
            break;
        default:
            break;
    }
}

}  // namespace

// Climbs from the collider's own object to the root. A disabled body does not stop the search, so
// one further up can take the collider.
Rigidbody2D* ColliderBuilder::FindBody(const Collider2D& c) {
    for (const SceneObject* o = &c.Object(); o; o = o->Parent()) {
        for (Rigidbody2D* b : o->GetComponents<Rigidbody2D>()) {
            if (b->IsActiveAndEnabled()) return b;
        }
    }
    return nullptr;
}

void ColliderBuilder::Key(const Collider2D& c, const b2Body* body, std::vector<float>& out) {
    out.clear();
    const Transform& t = c.GetTransform();
    Vector2 p = t.Position();
    float rotation = t.Rotation();
    if (body) {
        // On a body only the place relative to it matters: the body carries the rest.
        const float bodyDegrees = body->GetAngle() * math::kRad2Deg;
        p = Vector2::Rotate(p - FromB2(body->GetPosition()), -bodyDegrees);
        // Box2D's angle keeps counting past full turns, so the two rotations can differ by whole
        // turns for the same pose; a plain subtraction would show that as a change.
        rotation = math::DeltaAngle(bodyDegrees, rotation);
    }
    const Vector2 s = t.LossyScale();
    out.insert(out.end(), {p.x, p.y, rotation, s.x, s.y, c.isTrigger ? 1.0f : 0.0f});
    std::vector<ColliderShape> shapes;
    c.Shapes(shapes);
    for (const ColliderShape& shape : shapes) {
        // The kind goes in as a number so that outlines with equal points but different kinds
        // still differ.
        out.push_back(static_cast<float>(shape.kind));
        out.push_back(shape.radius);
        for (Vector2 v : shape.points) out.insert(out.end(), {v.x, v.y});
    }
    out.insert(out.end(), {c.friction, c.bounciness});
}

bool ColliderBuilder::SameKey(const std::vector<float>& a, const std::vector<float>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // The tolerance is 0.00001 for values up to 1 and grows with larger ones: 100 may differ
        // by about 0.001.
        if (std::fabs(a[i] - b[i]) > 1e-5f * std::max(1.0f, std::fabs(a[i]))) return false;
    }
    return true;
}

b2Body* ColliderBuilder::TargetBody(PhysicsWorld::Impl& w, Collider2D& c) {
    c.body_ = FindBody(c);
    if (c.body_ && c.body_->body_) return c.body_->body_;
    // A rigid body that has no Box2D body yet cannot hold fixtures, so the collider goes to the
    // static world and body_ must say so.
    c.body_ = nullptr;
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(c.GetTransform().Position());
    def.angle = c.GetTransform().Rotation() * math::kDeg2Rad;
    c.ownBody_ = w.world.CreateBody(&def);
    return c.ownBody_;
}

void ColliderBuilder::Build(PhysicsWorld::Impl& w, Collider2D& c) {
    b2Body* body = TargetBody(w, c);
    std::vector<std::unique_ptr<b2Shape>> shapes;
    MakeShapes(c, MakeFrame(c, body), shapes);
    if (shapes.empty()) {
        Log::Write(c.ClassName() + " on \"" + c.Object().Path() +
                   "\": no usable shape, it collides with nothing");
    }
    for (const auto& shape : shapes) {
        b2FixtureDef def;
        // CreateFixture clones the shape, so the local ones may end with this function.
        def.shape = shape.get();
        def.density = 1;
        def.friction = c.friction;
        def.restitution = c.bounciness;
        def.isSensor = c.isTrigger;
        // Leads from a fixture back to its collider, which must therefore outlive the fixture.
        def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
        c.fixtures_.push_back(body->CreateFixture(&def));
    }
    // Set even when no fixture came out.
    c.built_ = true;
    w.ShapesChanged();
    c.builtLayer_ = c.Object().Layer();
    c.builtTrigger_ = c.isTrigger;
    c.bodyGeneration_ = w.bodyGeneration;
    // With a body of its own the key holds the world pose, otherwise the pose relative to the
    // rigid body. A key to compare with it has to be made the same way.
    Key(c, c.ownBody_ ? nullptr : body, c.builtKey_);
    // Box2D recomputes mass data as fixtures with density are added, so this follows the last one.
    if (c.body_) c.body_->ApplyMass();
}

bool ColliderBuilder::Reshape(Collider2D& c) {
    b2Body* body = c.ownBody_ ? c.ownBody_ : (c.body_ ? c.body_->body_ : nullptr);
    if (!body) return false;
    if (c.ownBody_) {
        // The own body moves first, because the frame below is measured from it.
        body->SetTransform(ToB2(c.GetTransform().Position()),
                           c.GetTransform().Rotation() * math::kDeg2Rad);
    }
    std::vector<std::unique_ptr<b2Shape>> shapes;
    MakeShapes(c, MakeFrame(c, body), shapes);
    // Count and layouts are checked in full before the first copy, so a false result leaves no
    // fixture half changed.
    if (shapes.size() != c.fixtures_.size()) return false;
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        if (!SameLayout(*shapes[i], *c.fixtures_[i]->GetShape())) return false;
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        b2Fixture* f = c.fixtures_[i];
        CopyShape(*f->GetShape(), *shapes[i]);
        f->SetFriction(c.friction);
        f->SetRestitution(c.bounciness);
    }
    // Setting the transform again makes Box2D refresh the fixtures' bounds.
    body->SetTransform(body->GetPosition(), body->GetAngle());
    // A sleeping body would otherwise rest on as if its shape were the old one.
    body->SetAwake(true);
    Key(c, c.ownBody_ ? nullptr : body, c.builtKey_);
    if (c.body_) c.body_->ApplyMass();
    return true;
}

void ColliderBuilder::Destroy(PhysicsWorld::Impl& w, Collider2D& c) {
    w.ShapesChanged();
    if (c.ownBody_) {
        // Destroying the body takes its fixtures with it; on a shared rigid body they are removed
        // one by one, leaving those of other colliders.
        w.world.DestroyBody(c.ownBody_);
    } else if (c.body_ && c.body_->body_) {
        for (b2Fixture* f : c.fixtures_) c.body_->body_->DestroyFixture(f);
        c.body_->ApplyMass();
    }
    c.ownBody_ = nullptr;
    c.fixtures_.clear();
    c.built_ = false;
    c.body_ = nullptr;
}

}  // namespace platform
