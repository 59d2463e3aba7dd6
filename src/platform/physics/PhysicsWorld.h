#pragma once

#include <memory>
#include <optional>

#include "platform/core/EngineModule.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"
#include "platform/physics/Physics2D.h"

class b2World;
class b2Body;

namespace platform {

class Collider2D;
class Rigidbody2D;
class Joint2D;
class Effector2D;

// The 2D physics world over Box2D: top-down, no gravity, one unit is one metre. Created by the
// app (or a test) before the first scene; one at a time. Each physics step: bodies, colliders
// and joints enabled since the last step are made, moved transforms are taken over, the world
// steps, positions are written back, then the components of both sides hear what happened in
// this order: trigger entered, stayed (every step for every collider inside), left; contact
// begun, ended. Effectors push, just before the next step, on what is inside. Disabling a collider,
// its body or its object ends its triggers and contacts at once (or, inside a callback, right after
// the callbacks), and the components of both sides hear left / ended. Callbacks may make, disable
// and destroy objects and colliders freely: changes to the world wait until it is safe.
class PhysicsWorld : public EngineModule {
  public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    static PhysicsWorld* Current();

    void PhysicsStep() override;
    void SceneUnloading(Scene&) override;
    void SceneLoaded(Scene&) override;

    std::optional<RaycastHit2D> Raycast(Vector2 from, Vector2 to, LayerMask mask) const;
    // Steps a physics step's worth now; what PhysicsStep does, for tools and benchmarks.
    void Step(float seconds);

    // Component side.
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void Register(Joint2D& joint);
    void Unregister(Joint2D& joint);
    void Register(Effector2D& effector);
    void Unregister(Effector2D& effector);
    b2World& World();
    b2Body& Ground();

    struct Impl;
    Impl& Inside() { return *impl_; }

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
