#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;
class b2Fixture;

namespace platform {

class Rigidbody2D;
class PhysicsWorld;

// The outline of a collider in its object's local frame, before the object's scale, with the
// collider's offset applied.
struct ColliderShape {
    enum class Kind { Circle, Polygon, Edges };
    Kind kind = Kind::Circle;
    // Circle: the centre. Polygon: convex corners, counter-clockwise, 3 to 8. Edges: a chain of
    // two-sided segments through the points in order.
    std::vector<Vector2> points;
    float radius = 0;
};

// Base of the 2D collider kinds. A collider belongs to the nearest 2D rigid body on its object
// or above it; without one it belongs to the static world at its object's place. Shapes follow
// the object's scale (a circle takes the larger axis). Changes of the object's place, of the
// shape fields or of `isTrigger` apply from the next physics step.
class Collider2D : public Component {
  public:
    // Centre offset in the object's local units.
    Vector2 offset;
    // A trigger reports entered / stayed / left and lets bodies through.
    bool isTrigger = false;
    // Surface settings for solid contacts.
    float friction = 0.4f;
    float bounciness = 0;

    static void Describe(ClassBuilder<Collider2D>& d);

    // Whether the world point lies on the collider (edges have no inside). Always false while
    // the collider is disabled or its object inactive. Uses the transform as it is now.
    bool OverlapPoint(Vector2 worldPoint) const;
    // The body the collider moves with; none for the static world.
    Rigidbody2D* AttachedRigidbody() const;
    // The offset in world units.
    Vector2 WorldCentre() const;
    // The object that stands for this collider in contacts: its body's, or its own.
    SceneObject& ContactObject() const;

    void OnEnable() override;
    void OnDisable() override;

    // Appends the collider's outline; nothing when it has no valid shape.
    virtual void Shapes(std::vector<ColliderShape>& out) const = 0;

  private:
    friend class PhysicsWorld;
    friend class ColliderBuilder;
    std::vector<b2Fixture*> fixtures_;
    // The static body of its own when the collider belongs to the static world.
    b2Body* ownBody_ = nullptr;
    Rigidbody2D* body_ = nullptr;
    unsigned bodyGeneration_ = 0;
    bool registered_ = false;
    bool built_ = false;
    int builtLayer_ = 0;
    bool builtTrigger_ = false;
    // The pose and shape the fixtures were built from, to see changes.
    std::vector<float> builtKey_;
};

}  // namespace platform
