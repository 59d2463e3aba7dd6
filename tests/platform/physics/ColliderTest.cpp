/*
 * Checks which points colliders cover and which contacts they report. The parameterised cases
 * query a collider straight after it is added, with no step run. The other tests build a scene,
 * run steps and count the lines that the recorders or the log gained, so a count depends on the
 * exact object names given at creation.
 */
#include <gtest/gtest.h>

#include "PhysicsTestKit.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace physics_test {
namespace {

using namespace platform;

struct PointCase {
    const char* name;
    // Makes the collider on an object at (10, 0) turned 90 degrees and scaled 2.
    Collider2D& (*make)(SceneObject& o);
    Vector2 point;
    bool inside;
};

Collider2D& OffsetBox(SceneObject& o) {
    auto* box = o.AddComponent<BoxCollider2D>();
    box->size = {1, 0.5f};
    box->offset = {1, 0};
    return *box;
}

Collider2D& Circle(SceneObject& o) {
    return *o.AddComponent<CircleCollider2D>();
}

// An L: the square (0,0)-(2,2) less its top-right quarter.
Collider2D& LShape(SceneObject& o) {
    auto* p = o.AddComponent<PolygonCollider2D>();
    p->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    return *p;
}

Collider2D& Edge(SceneObject& o) {
    return *o.AddComponent<EdgeCollider2D>();
}

class ContainsPoint : public ::testing::TestWithParam<PointCase> {};

// A local point is doubled, turned a quarter counter-clockwise, then moved by (10, 0): local (0.5,
// 0.5) becomes (1, 1), then (-1, 1), then (9, 1), the point of LArm.
TEST_P(ContainsPoint, FollowsTheObjectsPlaceTurnAndScale) {
    PhysicsScene s;
    SceneObject& o = s.Object("Shape", {10, 0});
    o.GetTransform().SetRotation(90);
    o.GetTransform().SetLocalScale({2, 2});
    Collider2D& c = GetParam().make(o);
    EXPECT_EQ(c.OverlapPoint(GetParam().point), GetParam().inside);
    // Switched off, the collider must deny even the points it has just accepted.
    c.SetEnabled(false);
    EXPECT_FALSE(c.OverlapPoint(GetParam().point));
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContainsPoint,
    ::testing::Values(
        // The offset (1, 0) turned up and doubled: the box is 2 wide along y, centred at (10, 2).
        PointCase{"BoxCentre", OffsetBox, {10, 2}, true},
        PointCase{"BoxEnd", OffsetBox, {10, 2.9f}, true},
        PointCase{"BoxPastEnd", OffsetBox, {10, 3.1f}, false},
        PointCase{"BoxBeside", OffsetBox, {10.6f, 2}, false},
        // Radius 0.5 doubled.
        PointCase{"CircleInside", Circle, {10.9f, 0}, true},
        PointCase{"CircleOutside", Circle, {11.1f, 0}, false},
        // Local (0.5, 0.5) lies in the L, local (1.5, 1.5) in its notch.
        PointCase{"LArm", LShape, {9, 1}, true}, PointCase{"LNotch", LShape, {7, 3}, false},
        PointCase{"EdgeHasNoInside", Edge, {10, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Collider, ConcavePolygonCollidesAsItsOutline) {
    PhysicsScene s;
    SceneObject& wall = s.Object("Wall", {0, 0});
    LShape(wall);
    wall.AddComponent<ContactRecorder>();
    // Falls into the notch of the L without touching it.
    Rigidbody2D& notch = s.Ball("Notch", {1.5f, 1.5f});
    // Leaves a gap of 0.1 to the notch's sides at x = 1 and y = 1. A convex hull would close the
    // notch with a side from (2, 1) to (1, 2), right through this ball's centre.
    notch.Object().GetComponent<CircleCollider2D>()->radius = 0.4f;
    Rigidbody2D& arm = s.Ball("Arm", {0.5f, 1.5f});
    arm.Object().GetComponent<CircleCollider2D>()->radius = 0.4f;
    // The circle spans x 0.1 to 0.9 within an arm 1 wide, touching no side, so the enter shows
    // that the L is filled.
    arm.Object().GetComponent<CircleCollider2D>()->isTrigger = true;
    s.Steps(2);
    EXPECT_EQ(s.Count("Wall.begin Notch"), 0);
    EXPECT_EQ(s.Count("Wall.enter Arm"), 1);
}

TEST(Collider, ChildColliderMovesWithItsBodyAndSpeaksForIt) {
    PhysicsScene s;
    s.TriggerBox("Zone", {0, 3}, {1, 1});
    Rigidbody2D& body = s.Ball("Body", {-5, 0});
    SceneObject& arm = s.GetScene().CreateObject("Arm", &body.Object());
    arm.GetTransform().SetLocalPosition({0, 3});
    arm.AddComponent<BoxCollider2D>()->size = {0.2f, 0.2f};
    EXPECT_EQ(arm.GetComponent<Collider2D>()->AttachedRigidbody(), &body);
    EXPECT_EQ(&arm.GetComponent<Collider2D>()->ContactObject(), &body.Object());
    s.Steps(1);
    body.SetVelocity({10, 0});
    // The arm starts at x = -5 and overlaps the zone from x = -0.6 to 0.6, so it must travel over
    // 5.6 units for the exit to come. The body's own circle passes well below the zone.
    s.Steps(40);
    // The trigger meets the arm's collider; the body's object hears it too.
    EXPECT_EQ(s.Count("Zone.enter Arm"), 1);
    EXPECT_EQ(s.Count("Body.enter Zone"), 1);
    EXPECT_EQ(s.Count("Zone.exit Arm"), 1);
}

TEST(Collider, ShapeChangedAtRunTimeAppliesNextStep) {
    PhysicsScene s;
    s.TriggerBox("Zone", {3, 0}, {1, 1});
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(2);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 0);
    // The zone's near side is at x = 2.5: radius 0.5 falls short of it, radius 3 reaches past.
    ball.Object().GetComponent<CircleCollider2D>()->radius = 3;
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 1);
}

TEST(Collider, UnusableShapeIsReportedNotAsserted) {
    PhysicsScene s;
    SceneObject& o = s.Object("Flat", {0, 0});
    auto* p = o.AddComponent<PolygonCollider2D>();
    // Three points on one line enclose no area. Three steps run, yet the message may appear only
    // once.
    p->points = {{0, 0}, {1, 0}, {2, 0}};
    s.Steps(3);
    EXPECT_EQ(
        s.LogCount("PolygonCollider2D on \"Flat\": no usable shape, it collides with nothing"), 1);
    EXPECT_FALSE(p->OverlapPoint({1, 0}));
}

}  // namespace
}  // namespace physics_test
