/*
 * Drives small physics scenes step by step and checks where bodies end up and how fast they go.
 * Each test builds its own scene, sets up bodies with joints or effectors, applies a move, torque,
 * velocity or field, runs a number of steps and only then reads the result, since the effects
 * appear as the scene is stepped. Expected values come from geometry or simple mechanics, with
 * tolerances that leave room for the solver.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "PhysicsTestKit.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PointEffector2D.h"

namespace physics_test {
namespace {

using namespace platform;

struct MoveCase {
    const char* name;
    RigidbodyType2D type;
    // Where the body must be after one step, in world units; it starts at {1, 1}, so a case with
    // that same target only turns.
    Vector2 target;
    float angle;
};

class MoveWithinOneStep : public ::testing::TestWithParam<MoveCase> {};

TEST_P(MoveWithinOneStep, ArrivesAndKeepsItsVelocity) {
    const MoveCase& c = GetParam();
    PhysicsScene s;
    Rigidbody2D& body = s.Ball("Body", {1, 1});
    body.SetBodyType(c.type);
    s.Steps(1);
    body.MovePosition(c.target);
    body.MoveRotation(c.angle);
    s.Steps(1);
    // A reference, not a copy: the checks after the further steps read the new pose through it.
    const Transform& t = body.GetTransform();
    EXPECT_NEAR(t.Position().x, c.target.x, 1e-3f);
    EXPECT_NEAR(t.Position().y, c.target.y, 1e-3f);
    // Compares by the shortest turn, so that 180 and -180 count as the same angle.
    EXPECT_NEAR(math::DeltaAngle(t.Rotation(), c.angle), 0.0f, 0.01f);
    // Nothing drifts on: the move was for one step.
    s.Steps(3);
    EXPECT_NEAR(t.Position().x, c.target.x, 1e-3f);
    EXPECT_NEAR(math::DeltaAngle(t.Rotation(), c.angle), 0.0f, 0.01f);
}

// The case names become part of the test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Cases, MoveWithinOneStep,
                         ::testing::Values(
                             // A footstep's worth, as the player moves each step.
                             MoveCase{
                                 "SmallDynamic", RigidbodyType2D::Dynamic, {1.02f, 1.01f}, -45},
                             // Further and more than Box2D moves or turns a body in one step.
                             MoveCase{"FarDynamic", RigidbodyType2D::Dynamic, {9, -4}, 180},
                             MoveCase{"Kinematic", RigidbodyType2D::Kinematic, {2, 1}, 90},
                             // The dial's start: a clockwise turn of three arms.
                             MoveCase{"DialStart", RigidbodyType2D::Dynamic, {1, 1}, -135}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RigidBody, MoveIsStoppedByAWall) {
    PhysicsScene s;
    SceneObject& wall = s.Object("Wall", {2, 0});
    wall.AddComponent<BoxCollider2D>()->size = {1, 10};
    Rigidbody2D& body = s.Ball("Body", {0, 0});
    for (int i = 0; i < 60; ++i) {
        // Each target is set from where the body is now, not from where it would be unhindered.
        // Free of the wall, 60 moves of 0.05 would take it to x = 3, well past the face.
        body.MovePosition(body.GetTransform().Position() + Vector2{0.05f, 0});
        s.Steps(1);
    }
    // The ball's edge rests on the wall's face at x = 1.5.
    EXPECT_NEAR(body.GetTransform().Position().x, 1.0f, 0.02f);
}

TEST(RigidBody, TorqueAsForceOverAStepEqualsItsImpulse) {
    PhysicsScene s;
    Rigidbody2D& a = s.Ball("A", {0, 0});
    Rigidbody2D& b = s.Ball("B", {5, 0});
    s.Steps(1);
    a.AddTorque(10, ForceMode2D::Force);
    // The same push as above: a torque of 10 held for a step of 0.02 s is an impulse of 0.2.
    b.AddTorque(10 * 0.02f, ForceMode2D::Impulse);
    s.Steps(1);
    // Without this, two bodies that both stayed at rest would pass the comparison below.
    EXPECT_GT(a.AngularVelocity(), 1.0f);
    EXPECT_NEAR(a.AngularVelocity(), b.AngularVelocity(), 0.01f * b.AngularVelocity());
    // A disc of mass 1 and radius 0.5 has inertia 0.125: 0.2 N m s give 1.6 rad/s.
    EXPECT_NEAR(b.AngularVelocity(), 1.6f * math::kRad2Deg, 0.5f);
}

TEST(HingeJoint, LimitsHoldATurningWheel) {
    PhysicsScene s;
    Rigidbody2D& wheel = s.Ball("Wheel", {0, 0});
    wheel.angularDrag = 0;
    auto* hinge = wheel.Object().AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits(0, 90);
    // Clockwise torque raises the joint angle up to its upper limit.
    for (int i = 0; i < 150; ++i) {
        wheel.AddTorque(-2);
        s.Steps(1);
    }
    // The joint angle grows clockwise while the body's rotation grows counter-clockwise, so the
    // upper limit of 90 is a rotation of -90.
    EXPECT_NEAR(hinge->JointAngle(), 90.0f, 2.0f);
    EXPECT_NEAR(wheel.GetTransform().Rotation(), -90.0f, 2.0f);
    EXPECT_NEAR(wheel.GetTransform().Position().x, 0.0f, 0.01f);
    // And counter-clockwise torque stops it at its rest angle.
    for (int i = 0; i < 150; ++i) {
        wheel.AddTorque(2);
        s.Steps(1);
    }
    EXPECT_NEAR(hinge->JointAngle(), 0.0f, 2.0f);
    // Without limits the same torque turns it on past them.
    hinge->SetUseLimits(false);
    for (int i = 0; i < 100; ++i) {
        wheel.AddTorque(2);
        s.Steps(1);
    }
    // Taken as a force, a torque of 2 on an inertia of 0.125 turns the wheel about 32 rad in 100
    // steps, some five turns. The check relies on an angle that counts on past a full turn: one
    // wrapped into a single turn could land on either side of -90.
    EXPECT_LT(hinge->JointAngle(), -90.0f);
}

TEST(DistanceJoint, PulledTautHoldsItsLength) {
    for (bool maxOnly : {true, false}) {
        SCOPED_TRACE(maxOnly ? "max distance only" : "fixed distance");
        PhysicsScene s;
        Rigidbody2D& anchor = s.Ball("Anchor", {0, 0});
        anchor.SetBodyType(RigidbodyType2D::Static);
        Rigidbody2D& weight = s.Ball("Weight", {1, 0});
        auto* joint = weight.Object().AddComponent<DistanceJoint2D>();
        joint->connectedBody = &anchor;
        joint->distance = 2;
        joint->maxDistanceOnly = maxOnly;
        s.Steps(1);
        const float start = Vector2::Distance(weight.GetTransform().Position(), {0, 0});
        // A slack rope lets the weight be; a rod pushes it out to its length.
        EXPECT_NEAR(start, maxOnly ? 1.0f : 2.0f, 0.05f);
        // At over 20 units a second, 30 steps would carry a free weight some 12 units away, so a
        // distance of 2 can only come from the joint.
        weight.SetVelocity({20, 5});
        s.Steps(30);
        EXPECT_NEAR(Vector2::Distance(weight.GetTransform().Position(), {0, 0}), 2.0f, 0.05f);
    }
}

TEST(DistanceJoint, TautRopeStaysWithinItsToleranceOfItsLength) {
    PhysicsScene s;
    Rigidbody2D& anchor = s.Ball("Anchor", {0, 0});
    anchor.SetBodyType(RigidbodyType2D::Static);
    Rigidbody2D& weight = s.Ball("Weight", {1, 0});
    auto* joint = weight.Object().AddComponent<DistanceJoint2D>();
    joint->connectedBody = &anchor;
    joint->distance = 1.2f;
    joint->maxDistanceOnly = true;
    s.Steps(1);
    // Flung outwards step after step, as a gust or a swinging anchor would.
    float shortest = 10;
    float longest = 0;
    for (int i = 0; i < 60; ++i) {
        weight.SetVelocity({4, 1});
        s.Steps(1);
        // The first steps take up the slack: 0.2 units at about 0.08 a step. Only the taut rope
        // after that is measured, both for stretching and for springing back.
        if (i < 10) continue;
        const float d = Vector2::Distance(weight.GetTransform().Position(), {0, 0});
        shortest = std::min(shortest, d);
        longest = std::max(longest, d);
    }
    EXPECT_GE(shortest, joint->distance - DistanceJoint2D::kLengthTolerance);
    EXPECT_LE(longest, joint->distance + DistanceJoint2D::kLengthTolerance);
}

TEST(Effectors, AreaEffectorPushesBodiesInsideWhileEnabled) {
    PhysicsScene s;
    BoxCollider2D& zone = s.TriggerBox("Wind", {0, 0}, {10, 10});
    auto* wind = zone.Object().AddComponent<AreaEffector2D>();
    wind->forceAngle = 90;
    wind->forceMagnitude = 5;
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(20);
    // A force of 5 on a mass of 1 over 20 steps of 0.02 s gives about 2 units a second, upwards
    // because the angle is 90. The ball is still deep inside the zone by then.
    EXPECT_GT(ball.Velocity().y, 1.0f);
    EXPECT_NEAR(ball.Velocity().x, 0.0f, 1e-3f);
    wind->SetEnabled(false);
    const float before = ball.Velocity().y;
    s.Steps(10);
    EXPECT_NEAR(ball.Velocity().y, before, 1e-3f);
}

TEST(Effectors, PointEffectorPullsTowardsItsCentre) {
    PhysicsScene s;
    SceneObject& well = s.Object("Well", {0, 0});
    auto* area = well.AddComponent<CircleCollider2D>();
    area->radius = 4;
    area->isTrigger = true;
    auto* pull = well.AddComponent<PointEffector2D>();
    pull->forceMagnitude = -5;
    Rigidbody2D& ball = s.Ball("Ball", {2, 1});
    s.Steps(20);
    // Worked out once and used again after the push. That holds because the ball moves on a
    // straight line through the centre and turns back before reaching it.
    const Vector2 towardsCentre = -ball.GetTransform().Position().Normalized();
    EXPECT_GT(Vector2::Dot(ball.Velocity().Normalized(), towardsCentre), 0.99f);
    EXPECT_LT(ball.GetTransform().Position().Magnitude(), 2.0f);
    // Pushing instead drives it out.
    pull->forceMagnitude = 5;
    // Longer than the pull, as the ball must first lose its inward speed before it can move out.
    s.Steps(80);
    EXPECT_LT(Vector2::Dot(ball.Velocity().Normalized(), towardsCentre), -0.99f);
}

TEST(Effectors, PointEffectorOnAColliderTurnsAHingedWheel) {
    PhysicsScene s;
    SceneObject& spot = s.Object("Spot", {0, 2});
    auto* area = spot.AddComponent<CircleCollider2D>();
    area->radius = 1;
    area->isTrigger = true;
    spot.AddComponent<PointEffector2D>()->forceMagnitude = -3;
    Rigidbody2D& wheel = s.Ball("Wheel", {0, 0});
    // Strong damping lets the wheel settle under the spot instead of swinging past it.
    wheel.angularDrag = 10;
    wheel.Object().AddComponent<HingeJoint2D>();
    // A label on an arm, 2 units out and 20 degrees clockwise of the spot.
    SceneObject& label = s.GetScene().CreateObject("Label", &wheel.Object());
    // This puts the label near (0.68, 1.88), about 0.69 from the spot and so inside its radius of
    // 1, while the wheel's own disc reaches only to y = 0.5. The pull must therefore act at the
    // label to turn the wheel, by the 20 degrees that bring the label to x = 0.
    label.GetTransform().SetLocalPosition(Vector2::Rotate({0, 2}, -20));
    label.AddComponent<BoxCollider2D>()->size = {0.3f, 0.3f};
    s.Steps(200);
    EXPECT_NEAR(label.GetTransform().Position().x, 0.0f, 0.1f);
    EXPECT_NEAR(wheel.GetTransform().Rotation(), 20.0f, 3.0f);
}

}  // namespace
}  // namespace physics_test
