/*
 * Carries scene changes into Box2D before a physics step and its results back out afterwards.
 * SyncBodies creates and updates bodies, SyncColliders fits shapes to them, and BuildJoints links
 * bodies that already exist. ApplyMoves turns move requests into velocities for one step, which
 * WriteBack then undoes before it copies positions to the transforms. The position and rotation
 * last written are kept for each body, to tell an outside change from the step's own result.
 */
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ColliderBuilder.h"
#include "platform/physics/Joint2D.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {
namespace {
// Box2D moves a body at most this far, and turns it at most this much, in one step; a move
// asked for beyond that is partly a teleport.
constexpr float kMaxStepTranslation = 0.9f * b2_maxTranslation;
constexpr float kMaxStepRotation = 0.9f * b2_maxRotation;

bool Moved(const Transform& t, Vector2 position, float rotation) {
    const Vector2 p = t.Position();
    return std::fabs(p.x - position.x) > 1e-5f || std::fabs(p.y - position.y) > 1e-5f ||
           std::fabs(math::DeltaAngle(rotation, t.Rotation())) > 1e-4f;
}
}  // namespace

void PhysicsWorld::Impl::CreateBody(Rigidbody2D& b) {
    const Transform& t = b.GetTransform();
    b2BodyDef def;
    def.position = ToB2(t.Position());
    def.angle = t.Rotation() * math::kDeg2Rad;
    b.body_ = world.CreateBody(&def);
    b.body_->GetUserData().pointer = reinterpret_cast<uintptr_t>(&b);
    b.ApplySettings();
    b.writtenPosition_ = t.Position();
    b.writtenRotation_ = t.Rotation();
    // Built colliders compare this count with their own in SyncColliders, and look up their body
    // again when it differs.
    ++bodyGeneration;
    ShapesChanged();
}

void PhysicsWorld::Impl::SyncBodies() {
    for (Rigidbody2D* b : bodies) {
        const Transform& t = b->GetTransform();
        if (!b->body_) {
            CreateBody(*b);
            continue;
        }
        const b2BodyType type = b->body_->GetType();
        b->ApplyChangedSettings();
        if (b->body_->GetType() != type) ShapesChanged();
        if (Moved(t, b->writtenPosition_, b->writtenRotation_)) {
            // Still shapes are held in a shared grid, which a shifted static body makes stale.
            if (b->body_->GetType() == b2_staticBody) ShapesChanged();
            b->body_->SetTransform(ToB2(t.Position()), t.Rotation() * math::kDeg2Rad);
            // SetTransform does not wake a body; one left asleep would hang at its new place.
            b->body_->SetAwake(true);
            b->writtenPosition_ = t.Position();
            b->writtenRotation_ = t.Rotation();
        }
    }
}

void PhysicsWorld::Impl::SyncColliders() {
    // Walks a copy, so a change to the list while colliders are removed or built cannot upset the
    // loop.
    for (Collider2D* c : std::vector<Collider2D*>(colliders)) {
        if (c->built_ && c->bodyGeneration_ != bodyGeneration) {
            // Bodies came or went: the collider may belong to another one now.
            if (ColliderBuilder::FindBody(*c) != c->body_)
                RemoveCollider(*c);
            else
                c->bodyGeneration_ = bodyGeneration;
        }
        if (!c->built_) {
            ColliderBuilder::Build(*this, *c);
            continue;
        }
        b2Body* body = c->ownBody_ ? nullptr : c->body_->body_;
        ColliderBuilder::Key(*c, body, scratchKey);
        if (ColliderBuilder::SameKey(scratchKey, c->builtKey_)) continue;
        const bool triggerChanged = c->builtTrigger_ != c->isTrigger;
        ShapesChanged();
        // A changed trigger flag skips Reshape and rebuilds outright; otherwise a rebuild happens
        // just when Reshape returns false.
        if (triggerChanged || !ColliderBuilder::Reshape(*c)) {
            RemoveCollider(*c);
            ColliderBuilder::Build(*this, *c);
        }
    }
}

void PhysicsWorld::Impl::BuildJoints() {
    for (Joint2D* j : joints) {
        if (j->joint_) continue;
        Rigidbody2D* own = j->GetComponent<Rigidbody2D>();
        // A joint whose bodies are not ready is skipped and tried again on the next call; a null
        // connectedBody goes through to Create.
        if (!own || !own->body_) continue;
        if (j->connectedBody && (!j->connectedBody->body_ || j->connectedBody == own)) continue;
        j->joint_ = j->Create(*owner);
        if (j->joint_) j->joint_->GetUserData().pointer = reinterpret_cast<uintptr_t>(j);
    }
}

// Expects `seconds` above zero, since it divides by it. A target set before the body exists stays
// pending, as the loop passes over it without clearing it.
void PhysicsWorld::Impl::ApplyMoves(float seconds) {
    for (Rigidbody2D* r : bodies) {
        b2Body* b = r->body_;
        if (!b || (!r->moveTarget_ && !r->rotationTarget_)) continue;
        r->savedVelocity_ = FromB2(b->GetLinearVelocity());
        r->savedAngularVelocity_ = b->GetAngularVelocity();
        r->restoreVelocity_ = true;
        b2Vec2 position = b->GetPosition();
        float angle = b->GetAngle();
        b2Vec2 velocity = r->moveTarget_ ? b2Vec2(0, 0) : b->GetLinearVelocity();
        float spin = r->rotationTarget_ ? 0.0f : b->GetAngularVelocity();
        bool teleport = false;
        if (r->moveTarget_) {
            b2Vec2 delta = ToB2(*r->moveTarget_) - position;
            const float length = delta.Length();
            if (length > kMaxStepTranslation) {
                // With a step limit of 1.8, a 5 unit move jumps 5 * (1 - 0.36) = 3.2 and leaves
                // 1.8 for the velocity, so the sum is still the target.
                position += (1 - kMaxStepTranslation / length) * delta;
                delta *= kMaxStepTranslation / length;
                teleport = true;
            }
            velocity = (1 / seconds) * delta;
        }
        if (r->rotationTarget_) {
            const float degrees = angle * math::kRad2Deg;
            // From 350 degrees to 10, the whole difference is -340, while DeltaAngle gives the
            // short way, +20.
            float delta = (r->rotationWhole_ ? *r->rotationTarget_ - degrees
                                             : math::DeltaAngle(degrees, *r->rotationTarget_)) *
                          math::kDeg2Rad;
            if (std::fabs(delta) > kMaxStepRotation) {
                const float rest = delta > 0 ? kMaxStepRotation : -kMaxStepRotation;
                angle += delta - rest;
                delta = rest;
                teleport = true;
            }
            spin = delta / seconds;
        }
        // Box2D does not move static bodies by velocity, so the jump and the remaining velocity
        // part are added up here, and nothing is left to restore.
        if (b->GetType() == b2_staticBody) {
            ShapesChanged();
            b->SetTransform(position + seconds * velocity, angle + seconds * spin);
            r->restoreVelocity_ = false;
        } else {
            // Damping would fall short of the target; it is back after the step.
            r->savedDamping_ = {b->GetLinearDamping(), b->GetAngularDamping()};
            b->SetLinearDamping(0);
            b->SetAngularDamping(0);
            if (teleport) b->SetTransform(position, angle);
            b->SetLinearVelocity(velocity);
            b->SetAngularVelocity(spin);
            b->SetAwake(true);
        }
        r->moveTarget_.reset();
        r->rotationTarget_.reset();
    }
}

void PhysicsWorld::Impl::WriteBack() {
    for (Rigidbody2D* r : bodies) {
        b2Body* b = r->body_;
        if (!b) continue;
        // Comes before the sleep check: a body that fell asleep during the step still has to get
        // its damping back.
        if (r->restoreVelocity_) {
            b->SetLinearVelocity(ToB2(r->savedVelocity_));
            b->SetAngularVelocity(r->savedAngularVelocity_);
            b->SetLinearDamping(r->savedDamping_.x);
            b->SetAngularDamping(r->savedDamping_.y);
            r->restoreVelocity_ = false;
        }
        // A static body may have been placed by ApplyMoves, so it is written whether awake or not.
        if (b->GetType() != b2_staticBody && !b->IsAwake()) continue;
        Transform& t = r->GetTransform();
        t.SetPosition(FromB2(b->GetPosition()));
        t.SetRotation(b->GetAngle() * math::kRad2Deg);
        // Read back from the transform, so rounding in the conversions does not look like an
        // outside move to SyncBodies.
        r->writtenPosition_ = t.Position();
        r->writtenRotation_ = t.Rotation();
    }
}

}  // namespace platform
