#pragma once

// Inside of the physics world, shared by the physics sources only: Box2D stays here.

#include <box2d/box2d.h>

#include <vector>

#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeGrid.h"

namespace platform {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

struct PhysicsWorld::Impl : b2ContactListener, b2ContactFilter, b2DestructionListener {
    Impl();

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture*) override {}

    void Step(float seconds);
    void CreateBody(Rigidbody2D& body);
    void SyncBodies();
    void SyncColliders();
    void BuildJoints();
    void ApplyMoves(float seconds);
    void WriteBack();
    void ApplyEffectors(float seconds);
    void FlushRemovals();
    void Refilter();

    // Removing now: Box2D's own end events are not wanted, the tracker tells the components.
    void RemoveCollider(Collider2D& c);
    void RemoveBody(Rigidbody2D& body);
    void RemoveJoint(Joint2D& joint);
    bool Leaving(const Collider2D& c) const;

    // The solid shapes of the bodies that stand still, in a grid kept until they change.
    const ShapeGrid& StillShapes();
    // The bodies that move (dynamic and kinematic), whose shapes are not in that grid.
    std::vector<b2Body*> MovingBodies() const;
    // Called wherever a shape is made, reshaped or removed, a body that stands still moves,
    // or a body's type changes.
    void ShapesChanged() { ++shapeGeneration; }

    PhysicsWorld* owner = nullptr;
    b2World world{b2Vec2(0, 0)};
    b2Body* ground = nullptr;
    ContactTracker tracker;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Joint2D*> joints;
    std::vector<Effector2D*> effectors;
    // Disabled while callbacks ran; removed right after them.
    std::vector<Collider2D*> leavingColliders;
    std::vector<Rigidbody2D*> leavingBodies;
    // While the components hear of contacts: removals wait in the leaving lists.
    bool insideCallbacks = false;
    // While Box2D destroys for us: its own end-of-contact reports are not wanted.
    bool destroying = false;
    bool unloading = false;
    unsigned bodyGeneration = 1;
    unsigned matrixGeneration = 0;
    std::vector<float> scratchKey;
    unsigned shapeGeneration = 1;
    unsigned gridGeneration = 0;
    ShapeGrid stillShapes;
};

}  // namespace platform
