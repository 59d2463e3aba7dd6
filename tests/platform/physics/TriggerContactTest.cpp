#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PhysicsTestKit.h"
#include "platform/physics/Physics2D.h"

namespace physics_test {
namespace {

using namespace platform;

TEST(TriggerCallbacks, MovingBodyEntersStaysAndLeavesOnce) {
    PhysicsScene s;
    s.TriggerBox("Zone", {0, 0}, {2, 2});
    Rigidbody2D& ball = s.Ball("Ball", {-3, 0});
    ball.SetVelocity({5, 0});
    s.Steps(1);
    ball.SetVelocity({5, 0});
    s.Steps(100);
    // Both sides hear each moment, once for entering and leaving.
    EXPECT_EQ(s.Count("Zone.enter Ball"), 1);
    EXPECT_EQ(s.Count("Ball.enter Zone"), 1);
    EXPECT_EQ(s.Count("Zone.exit Ball"), 1);
    EXPECT_EQ(s.Count("Ball.exit Zone"), 1);
    // Crossing 3 units (2 of box, 1 of ball) at 5 units/s is about 30 steps inside.
    EXPECT_GE(s.Count("Zone.stay Ball"), 25);
    EXPECT_LE(s.Count("Zone.stay Ball"), 35);
    const auto& j = ContactRecorder::Journal();
    const auto enter = std::find(j.begin(), j.end(), "Zone.enter Ball");
    const auto stay = std::find(j.begin(), j.end(), "Zone.stay Ball");
    const auto exit = std::find(j.begin(), j.end(), "Zone.exit Ball");
    EXPECT_LT(enter, stay);
    EXPECT_LT(stay, exit);
}

TEST(TriggerCallbacks, RestingColliderKeepsStaying) {
    PhysicsScene s;
    s.TriggerBox("Zone", {0, 0}, {4, 4});
    s.Ball("Ball", {0, 0});
    s.Steps(1);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 1);
    // Long after the body has fallen asleep it is still inside, every step.
    s.Steps(200);
    EXPECT_EQ(s.Count("Zone.stay Ball"), 200);
    EXPECT_EQ(s.Count("Zone.exit Ball"), 0);
}

// How a collider resting in a trigger can stop being there; each must report leaving.
struct EndCase {
    const char* name;
    void (*end)(SceneObject& ball);
    // Stays heard before leaving: a destroyed object is there until its frame ends.
    int stays;
};

class TriggerEnd : public ::testing::TestWithParam<EndCase> {};

TEST_P(TriggerEnd, ReportsLeftToBothSidesOnce) {
    PhysicsScene s;
    s.TriggerBox("Zone", {0, 0}, {4, 4});
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(3);
    GetParam().end(ball.Object());
    s.Steps(3);
    EXPECT_EQ(s.Count("Zone.exit Ball"), 1);
    EXPECT_EQ(s.Count("Zone.stay Ball"), GetParam().stays);
    s.Steps(5);
    EXPECT_EQ(s.Count("Zone.exit Ball"), 1);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerEnd,
    ::testing::Values(
        // The collider alone switched off.
        EndCase{"DisabledCollider",
                [](SceneObject& b) { b.GetComponent<Collider2D>()->SetEnabled(false); }, 2},
        // The whole object switched off.
        EndCase{"DeactivatedObject", [](SceneObject& b) { b.SetActive(false); }, 2},
        // The object destroyed (it goes at the end of the frame).
        EndCase{"DestroyedObject", [](SceneObject& b) { b.GetScene().Destroy(b); }, 3},
        // The body switched off: the collider falls back to the static world, which a
        // static trigger does not meet.
        EndCase{"DisabledBody",
                [](SceneObject& b) { b.GetComponent<Rigidbody2D>()->SetEnabled(false); }, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerCallbacks, ReenabledColliderEntersAgain) {
    PhysicsScene s;
    s.TriggerBox("Zone", {0, 0}, {4, 4});
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    s.Steps(2);
    ball.GetComponent<Collider2D>()->SetEnabled(false);
    s.Steps(2);
    ball.GetComponent<Collider2D>()->SetEnabled(true);
    s.Steps(2);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 2);
    EXPECT_EQ(s.Count("Zone.exit Ball"), 1);
}

TEST(ContactCallbacks, BeginAndEndWithTheOtherSide) {
    PhysicsScene s;
    SceneObject& wall = s.Object("Wall", {2, 0});
    wall.SetLayer(7);
    wall.AddComponent<BoxCollider2D>()->size = {1, 10};
    wall.AddComponent<ContactRecorder>();
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    ball.SetVelocity({3, 0});
    s.Steps(30);
    EXPECT_EQ(s.Count("Ball.begin Wall"), 1);
    EXPECT_EQ(s.Count("Wall.begin Ball"), 1);
    const Collision2D& hit = ball.GetComponent<ContactRecorder>()->last;
    EXPECT_EQ(hit.Layer(), 7);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.otherRigidbody, &ball);
    ASSERT_FALSE(hit.contacts.empty());
    EXPECT_NEAR(hit.contacts[0].point.x, 1.5f, 0.02f);
    // The normal points from the wall towards the ball; the wall closes in on the ball.
    EXPECT_LT(hit.contacts[0].normal.x, -0.9f);
    EXPECT_LT(hit.relativeVelocity.x, -2.0f);
    ball.SetVelocity({-3, 0});
    s.Steps(10);
    EXPECT_EQ(s.Count("Ball.end Wall"), 1);
    EXPECT_EQ(s.Count("Wall.end Ball"), 1);
}

TEST(ContactCallbacks, DestroyedBodyEndsItsContact) {
    PhysicsScene s;
    SceneObject& wall = s.Object("Wall", {1, 0});
    wall.AddComponent<BoxCollider2D>()->size = {1, 10};
    wall.AddComponent<ContactRecorder>();
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    ball.SetVelocity({1, 0});
    s.Steps(10);
    ASSERT_EQ(s.Count("Wall.begin Ball"), 1);
    s.GetScene().Destroy(ball.Object());
    s.Steps(2);
    EXPECT_EQ(s.Count("Wall.end Ball"), 1);
}

TEST(ContactCallbacks, IgnoredLayersNeitherTouchNorTrigger) {
    PhysicsScene s;
    Physics2D::IgnoreLayerCollision(3, 4);
    BoxCollider2D& zone = s.TriggerBox("Zone", {0, 0}, {4, 4});
    zone.Object().SetLayer(3);
    Rigidbody2D& ball = s.Ball("Ball", {0, 0});
    ball.Object().SetLayer(4);
    s.Steps(3);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 0);
    // Switching the matrix back takes effect at the next step.
    Physics2D::IgnoreLayerCollision(3, 4, false);
    s.Steps(2);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 1);
}

// Makes, destroys and switches things off from inside callbacks.
class Meddler : public Component {
  public:
    void OnTriggerEnter(Collider2D& other) override {
        if (other.Object().Name() != "Ball") return;
        SceneObject& spawned = GetScene().CreateObject("Spawned");
        spawned.GetTransform().SetPosition(other.Object().GetTransform().Position());
        spawned.AddComponent<CircleCollider2D>()->isTrigger = true;
        spawned.AddComponent<ContactRecorder>();
        other.SetEnabled(false);
        GetScene().Destroy(other.Object());
    }
};

TEST(ContactCallbacks, CallbacksMayMakeAndDestroyColliders) {
    PhysicsScene s;
    BoxCollider2D& zone = s.TriggerBox("Zone", {0, 0}, {4, 4});
    zone.Object().AddComponent<Meddler>();
    s.Ball("Ball", {0, 0});
    s.Ball("Other", {0.5f, 0.5f});
    s.Steps(5);
    EXPECT_EQ(s.Count("Zone.enter Ball"), 1);
    EXPECT_EQ(s.Count("Zone.exit Ball"), 1);
    // The rest of that step's news still arrives and the new trigger works from the next.
    EXPECT_EQ(s.Count("Zone.enter Other"), 1);
    EXPECT_EQ(s.Count("Spawned.enter Other"), 1);
    EXPECT_EQ(s.Count("Spawned.enter Ball"), 0);
    EXPECT_EQ(s.GetScene().Find("Ball"), nullptr);
}

// Switches the named collider off when it hears it enter.
class Switcher : public Component {
  public:
    std::string target;
    void OnTriggerEnter(Collider2D& other) override {
        if (other.Object().Name() == target) other.SetEnabled(false);
    }
};

// Inside a callback a switched-off collider leaves right after the callbacks of that step, so
// nobody hears it leave before it entered or before the rest of the step's news.
TEST(ContactCallbacks, AColliderSwitchedOffInACallbackLeavesAfterTheStepsNews) {
    for (const std::string first : {"Ball", "Other"}) {
        SCOPED_TRACE(first);
        PhysicsScene s;
        s.TriggerBox("Zone", {0, 0}, {4, 4}).Object().AddComponent<Switcher>()->target = first;
        s.Ball("Ball", {0, 0});
        s.Ball("Other", {1.2f, 1.2f});
        s.Steps(1);
        std::vector<std::string> j = ContactRecorder::Journal();
        ASSERT_EQ(j.size(), 6u);
        EXPECT_EQ(std::vector<std::string>(j.end() - 2, j.end()),
                  (std::vector<std::string>{"Zone.exit " + first, first + ".exit Zone"}));
        j.resize(4);
        std::sort(j.begin(), j.end());
        EXPECT_EQ(j, (std::vector<std::string>{"Ball.enter Zone", "Other.enter Zone",
                                               "Zone.enter Ball", "Zone.enter Other"}));
    }
}

}  // namespace
}  // namespace physics_test
