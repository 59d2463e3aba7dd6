/*
 * Builds a Box2D distance joint between two anchor points, either rigid or with only an upper
 * limit. Create turns the component's fields into a joint definition, reading both bodies' current
 * poses when the length is to be measured.
 */
#include "platform/physics/DistanceJoint2D.h"

#include <algorithm>

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/PhysicsRanges.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody2D.h"

namespace platform {

static_assert(DistanceJoint2D::kLengthTolerance == b2_linearSlop);

void DistanceJoint2D::Describe(ClassBuilder<DistanceJoint2D>& d) {
    d.Inherit<Joint2D>();
    d.Field("anchor", &DistanceJoint2D::anchor, PhysicsRanges::Position());
    d.Field("connectedAnchor", &DistanceJoint2D::connectedAnchor, PhysicsRanges::Position());
    d.Field("autoConfigureDistance", &DistanceJoint2D::autoConfigureDistance);
    d.Field("distance", &DistanceJoint2D::distance, PhysicsRanges::Length());
    d.Field("maxDistanceOnly", &DistanceJoint2D::maxDistanceOnly);
}

b2Joint* DistanceJoint2D::Create(PhysicsWorld& world) {
    b2Body* own = GetComponent<Rigidbody2D>()->Handle();
    // The ground body sits unrotated at the origin, so with no connected body the local anchor B
    // is also a world point.
    b2Body* other = connectedBody ? connectedBody->Handle() : &world.Ground();
    b2DistanceJointDef def;
    def.bodyA = own;
    def.bodyB = other;
    def.localAnchorA = ToB2(anchor);
    def.localAnchorB = ToB2(connectedAnchor);
    def.collideConnected = enableCollision;
    const b2Vec2 a = own->GetWorldPoint(def.localAnchorA);
    const b2Vec2 b = other->GetWorldPoint(def.localAnchorB);
    // The measured length overwrites the field, so `distance` holds it afterwards.
    if (autoConfigureDistance) distance = b2Distance(a, b);
    // A zero length becomes the slop, 0.005, to keep the constraint from degenerating.
    const float length = std::max(distance, b2_linearSlop);
    def.length = length;
    def.maxLength = length;
    // Equal minimum and maximum make a rod; a minimum of 0 lets the anchors come closer, as a rope
    // does.
    def.minLength = maxDistanceOnly ? 0.0f : length;
    def.stiffness = 0;
    def.damping = 0;
    return world.World().CreateJoint(&def);
}

}  // namespace platform
