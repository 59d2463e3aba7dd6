#pragma once

#include <vector>

#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {

// Turns a collider's outline into Box2D fixtures on the body it belongs to, and keeps them in
// step with the collider's place and fields.
class ColliderBuilder {
  public:
    // The body a collider belongs to now: the nearest enabled 2D rigid body on its object or
    // above; none for the static world.
    static Rigidbody2D* FindBody(const Collider2D& c);
    // What the fixtures are made from: the pose relative to the body, the scale and the
    // collider's own fields.
    static void Key(const Collider2D& c, const b2Body* body, std::vector<float>& out);
    // Whether two keys describe the same fixtures, up to rounding.
    static bool SameKey(const std::vector<float>& a, const std::vector<float>& b);
    // Makes the fixtures (and the static body of its own for the static world).
    static void Build(PhysicsWorld::Impl& w, Collider2D& c);
    // Reshapes the fixtures in place; false when the new outline needs other fixtures.
    static bool Reshape(Collider2D& c);
    static void Destroy(PhysicsWorld::Impl& w, Collider2D& c);

  private:
    static b2Body* TargetBody(PhysicsWorld::Impl& w, Collider2D& c);
};

}  // namespace platform
