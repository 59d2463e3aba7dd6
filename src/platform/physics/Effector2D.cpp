/*
 * Applies an effector's force and damping to one collider at a time. Enabling lists the effector
 * with the current physics world, whose step then calls Affect for what its triggers touch; the
 * derived class supplies the force through ForceOn.
 */
#include "platform/physics/Effector2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void Effector2D::Describe(ClassBuilder<Effector2D>& d) {
    d.Field("colliderMask", &Effector2D::colliderMask);
    d.Field("forceTarget", &Effector2D::forceTarget);
    d.Field("drag", &Effector2D::drag);
    d.Field("angularDrag", &Effector2D::angularDrag);
    d.Operation("SetEnabled", &Effector2D::SetEnabled);
}

void Effector2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Effector2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(*this);
}

void Effector2D::Affect(Collider2D& trigger, Collider2D& inside, float seconds) {
    Rigidbody2D* body = inside.AttachedRigidbody();
    // Skips colliders without a dynamic body, and those on the effector's own object, so it
    // doesn't push itself.
    if (!body || body->bodyType != RigidbodyType2D::Dynamic || &inside.Object() == &Object())
        return;
    if (!colliderMask.Contains(inside.Object().Layer())) return;
    const bool atCollider = forceTarget == EffectorForceTarget2D::Collider;
    const Vector2 at = atCollider ? inside.WorldCentre() : body->Position();
    const Vector2 force = ForceOn(trigger, at);
    if (atCollider)
        body->AddForceAtPosition(force, at);
    else
        body->AddForce(force);
    // Dividing by 1 + drag * seconds slows the body without ever reversing it, however large the
    // drag: drag 5 over 0.02 s keeps 1 / 1.1, about 91%, of the velocity.
    if (drag > 0) body->SetVelocity(body->Velocity() * (1.0f / (1.0f + drag * seconds)));
    if (angularDrag > 0) {
        body->SetAngularVelocity(body->AngularVelocity() * (1.0f / (1.0f + angularDrag * seconds)));
    }
}

}  // namespace platform
