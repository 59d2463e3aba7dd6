#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Joint;

namespace platform {

class Rigidbody2D;
class PhysicsWorld;

// Base of the 2D joints. A joint ties the 2D rigid body on its own object to `connectedBody`,
// or to the static world when that is none. It takes effect from the next physics step once
// both bodies exist; without a body on its own object it does nothing.
class Joint2D : public Component {
  public:
    Rigidbody2D* connectedBody = nullptr;
    // Whether the two joined bodies still collide with each other.
    bool enableCollision = false;

    static void Describe(ClassBuilder<Joint2D>& d);

    void OnEnable() override;
    void OnDisable() override;

  protected:
    friend class PhysicsWorld;
    // Creates the Box2D joint between the two bodies; `other` is the world's ground body
    // when there is no connected body.
    virtual b2Joint* Create(PhysicsWorld& world) = 0;
    b2Joint* joint_ = nullptr;
    bool registered_ = false;
};

}  // namespace platform
