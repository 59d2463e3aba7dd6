/*
 * Lists the joint with the current physics world while it is enabled. Registering makes no Box2D
 * joint; that is left to the world's step, and unregistering destroys one that exists.
 */
#include "platform/physics/Joint2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void Joint2D::Describe(ClassBuilder<Joint2D>& d) {
    d.Field("connectedBody", &Joint2D::connectedBody);
    d.Field("enableCollision", &Joint2D::enableCollision);
}

void Joint2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Joint2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(*this);
}

}  // namespace platform
