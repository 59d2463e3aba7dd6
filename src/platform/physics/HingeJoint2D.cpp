/*
 * Builds a Box2D revolute joint that pins this body to another body or to the ground, and converts
 * between the component's degrees and Box2D's radians. The setters store their values in the
 * fields and also pass them to a live joint, so a joint made later by Create starts with the same
 * settings.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

void HingeJoint2D::Describe(ClassBuilder<HingeJoint2D>& d) {
    d.Inherit<Joint2D>();
    d.Field("anchor", &HingeJoint2D::anchor, PhysicsRanges::Position());
    d.Field("useLimits", &HingeJoint2D::useLimits);
    d.Field("lowerAngle", &HingeJoint2D::lowerAngle);
    d.Field("upperAngle", &HingeJoint2D::upperAngle);
}

float HingeJoint2D::JointAngle() const {
    // The cast holds because Create makes nothing but revolute joints.
    return joint_ ? static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * math::kRad2Deg : 0.0f;
}

void HingeJoint2D::SetUseLimits(bool on) {
    useLimits = on;
    if (joint_) static_cast<b2RevoluteJoint*>(joint_)->EnableLimit(on);
}

void HingeJoint2D::SetLimits(float lowerDegrees, float upperDegrees) {
    lowerAngle = lowerDegrees;
    upperAngle = upperDegrees;
    if (joint_) {
        // Box2D requires lower <= upper, so swapped arguments are sorted here while the fields
        // keep them as given: (30, -10) limits the angle to -10..30 degrees.
        static_cast<b2RevoluteJoint*>(joint_)->SetLimits(
            std::min(lowerDegrees, upperDegrees) * math::kDeg2Rad,
            std::max(lowerDegrees, upperDegrees) * math::kDeg2Rad);
    }
}

b2Joint* HingeJoint2D::Create(PhysicsWorld& world) {
    b2Body* own = GetComponent<Rigidbody2D>()->Handle();
    b2Body* other = connectedBody ? connectedBody->Handle() : &world.Ground();
    // The connected side is body A's partner so that the angle rises as this body turns
    // clockwise against it.
    b2RevoluteJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = ToB2(anchor);
    // Takes the pivot's present world position into the other body's frame, so both anchors
    // coincide and the joint starts without a jerk.
    def.localAnchorB = other->GetLocalPoint(own->GetWorldPoint(def.localAnchorA));
    // Subtracting the present angle difference makes the joint angle 0 at creation, whatever the
    // bodies' rotations.
    def.referenceAngle = other->GetAngle() - own->GetAngle();
    def.collideConnected = enableCollision;
    def.enableLimit = useLimits;
    def.lowerAngle = std::min(lowerAngle, upperAngle) * math::kDeg2Rad;
    def.upperAngle = std::max(lowerAngle, upperAngle) * math::kDeg2Rad;
    return world.World().CreateJoint(&def);
}

}  // namespace platform
