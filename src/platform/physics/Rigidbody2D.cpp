/*
 * Passes a component's settings, forces and move requests to its Box2D body; while there is no
 * body, the getters fall back to the transform or to zero. Enabling registers the component with
 * the current world, which creates the body later and has ApplySettings fill it in. Forces and
 * velocities act on the body directly, whereas moves are stored until the world's ApplyMoves.
 * Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"
#include "platform/physics/PhysicsWorldImpl.h"

namespace platform {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}
}  // namespace

void Rigidbody2D::Describe(ClassBuilder<Rigidbody2D>& d) {
    d.Field("bodyType", &Rigidbody2D::bodyType);
    d.Field("mass", &Rigidbody2D::mass, PhysicsRanges::Mass());
    d.Field("linearDrag", &Rigidbody2D::linearDrag, PhysicsRanges::Drag());
    d.Field("angularDrag", &Rigidbody2D::angularDrag, PhysicsRanges::Drag());
    d.Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Register(*this);
}

void Rigidbody2D::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Unregister(*this);
}

Vector2 Rigidbody2D::Position() const {
    return body_ ? FromB2(body_->GetPosition()) : GetTransform().Position();
}

float Rigidbody2D::Rotation() const {
    return body_ ? body_->GetAngle() * math::kRad2Deg : GetTransform().Rotation();
}

Vector2 Rigidbody2D::Velocity() const {
    if (!body_) return {};
    // During a move the body carries the speed that reaches the target, so the saved velocity is
    // reported instead.
    return FromB2(restoreVelocity_ ? ToB2(savedVelocity_) : body_->GetLinearVelocity());
}

void Rigidbody2D::SetVelocity(Vector2 v) {
    if (!body_) return;
    body_->SetLinearVelocity(platform::ToB2(v));
    body_->SetAwake(true);
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * math::kRad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_) return;
    body_->SetAngularVelocity(degreesPerSecond * math::kDeg2Rad);
    body_->SetAwake(true);
}

// Stores the target until the next ApplyMoves; a later call before then replaces it, and no body
// is needed yet.
void Rigidbody2D::MovePosition(Vector2 position) {
    moveTarget_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    rotationTarget_ = degrees;
    rotationWhole_ = false;
}

// Unlike MoveRotation, covers the full difference: from 0, a target of 720 is two turns, where the
// short way is none.
void Rigidbody2D::TurnTo(float degrees) {
    rotationTarget_ = degrees;
    rotationWhole_ = true;
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    // Without a body the force is dropped, not kept for later.
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(platform::ToB2(force), true);
    else
        body_->ApplyForceToCenter(platform::ToB2(force), true);
}

void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 worldPoint, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse) {
        body_->ApplyLinearImpulse(platform::ToB2(force), platform::ToB2(worldPoint), true);
    } else {
        body_->ApplyForce(platform::ToB2(force), platform::ToB2(worldPoint), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    bodyType = type;
    ApplySettings();
}

void Rigidbody2D::ApplyChangedSettings() {
    if (!body_) return;
    // The public fields can be written directly, so they are compared with the values last
    // applied.
    if (appliedType_ != bodyType || appliedMass_ != mass || appliedFreeze_ != freezeRotation ||
        appliedLinearDrag_ != linearDrag || appliedAngularDrag_ != angularDrag) {
        ApplySettings();
    }
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    appliedType_ = bodyType;
    appliedMass_ = mass;
    appliedFreeze_ = freezeRotation;
    appliedLinearDrag_ = linearDrag;
    appliedAngularDrag_ = angularDrag;
    body_->SetType(ToB2(bodyType));
    body_->SetLinearDamping(std::max(0.0f, linearDrag));
    body_->SetAngularDamping(std::max(0.0f, angularDrag));
    body_->SetFixedRotation(freezeRotation);
    // Has to come last: SetType and SetFixedRotation can make Box2D recompute the mass from the
    // shapes, which would discard ours.
    ApplyMass();
}

void Rigidbody2D::ApplyMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Box2D weighs the shapes at density 1; the body keeps their balance but takes our mass.
    body_->ResetMassData();
    b2MassData shapes;
    body_->GetMassData(&shapes);
    const float m = mass > 0 ? mass : 1.0f;
    b2MassData wanted;
    wanted.mass = m;
    wanted.center = shapes.center;
    // GetMassData gives inertia about the body's origin; this moves it to the centre of mass.
    const float shapeInertia = shapes.I - shapes.mass * b2Dot(shapes.center, shapes.center);
    // Inertia grows with mass: a unit square of mass 1 has 1/6, so mass 3 gives 0.5. A body
    // without usable shape inertia gets 0.125 * m, which also avoids dividing by a zero shape
    // mass.
    const float centreInertia = body_->GetFixtureList() && shapeInertia > b2_epsilon
                                    ? shapeInertia * (m / shapes.mass)
                                    : 0.125f * m;
    // SetMassData expects inertia about the origin again, so the offset term returns, now with our
    // mass.
    wanted.I = freezeRotation ? 0.0f : centreInertia + m * b2Dot(shapes.center, shapes.center);
    body_->SetMassData(&wanted);
}

}  // namespace platform
