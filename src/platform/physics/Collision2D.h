#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform {

class Collider2D;
class Rigidbody2D;
class SceneObject;

// One point where two solid colliders touch, in world units.
struct ContactPoint2D {
    Vector2 point;
    // Unit normal pointing from the other collider towards the one that is told.
    Vector2 normal;
};

// What a component hears about a contact between solid colliders, seen from its own side.
// Valid during the callback only.
struct Collision2D {
    // The other side's collider and body (none when it has no body: the static world).
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    // This side's collider and body.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    // The other side's object: the one holding its body, or its collider when it has none.
    SceneObject* object = nullptr;
    // Where the contact began; empty when it ends.
    std::vector<ContactPoint2D> contacts;
    // The other side's velocity minus this side's, in units per second, when it began.
    Vector2 relativeVelocity;

    SceneObject& Object() const { return *object; }
    // Layer (0 to 31) of the other side's object.
    int Layer() const;
};

}  // namespace platform
