#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/HingeJoint2D.h"

using namespace platform;
using physics_test::PhysicsScene;

namespace {

// A wheel on a world hinge limited to three quarters of a clockwise turn, turned before its
// first step as a menu dial is: the hinge must see the whole turn, not the shorter way round.
struct TurnCase {
    float target;
    float jointAngle;
};

class TurnToOnAHinge : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnToOnAHinge, TurnsThroughTheWholeDifference) {
    const TurnCase& c = GetParam();
    PhysicsScene s;
    Rigidbody2D& wheel = s.Ball("Wheel", {0, 0});
    wheel.angularDrag = 5;
    auto* hinge = wheel.Object().AddComponent<HingeJoint2D>();
    hinge->SetUseLimits(true);
    hinge->SetLimits(0, 270);
    wheel.TurnTo(c.target);
    s.Steps(30);
    EXPECT_NEAR(hinge->JointAngle(), c.jointAngle, 0.5f);
    EXPECT_NEAR(math::DeltaAngle(wheel.GetTransform().Rotation(), -c.jointAngle), 0.0f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Cases, TurnToOnAHinge,
                         ::testing::Values(
                             // Three quarters clockwise: the shorter way would be a quarter
                             // counter-clockwise, against the lower limit.
                             TurnCase{-270, 270},
                             // Less than half a turn: both ways agree.
                             TurnCase{-90, 90},
                             // At rest.
                             TurnCase{0, 0}));

TEST(TurnTo, MoveRotationToTheSameAngleGoesTheShorterWay) {
    PhysicsScene s;
    Rigidbody2D& wheel = s.Ball("Wheel", {0, 0});
    wheel.angularDrag = 5;
    auto* hinge = wheel.Object().AddComponent<HingeJoint2D>();
    wheel.MoveRotation(-270);
    s.Steps(30);
    EXPECT_NEAR(hinge->JointAngle(), -90.0f, 0.5f);
}

}  // namespace
