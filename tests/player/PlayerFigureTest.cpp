#include <gtest/gtest.h>

#include <cmath>

#include "TestWorld.h"
#include "platform/core/Scene.h"
#include "player/PlayerFigure.h"

using namespace platform;
using Dusklore::PlayerFigure;

namespace {

// A walker whose figure has two feet, two hands and a body; the walker is moved by hand each
// frame as physics would move it.
class PlayerFigureTest : public ::testing::Test {
  protected:
    PlayerFigureTest() {
        Scene& scene = world.NewScene();
        walker = &scene.CreateObject("Walker");
        SceneObject& figureObject = scene.CreateObject("Figure", walker);
        auto part = [&](const char* name, Vector2 at) {
            SceneObject& o = scene.CreateObject(name, &figureObject);
            o.GetTransform().SetLocalPosition(at);
            return &o;
        };
        figure = figureObject.AddComponent<PlayerFigure>();
        figure->leftFoot = part("LeftFoot", {-0.05f, 0.02f});
        figure->rightFoot = part("RightFoot", {0.05f, 0.02f});
        figure->leftHand = part("LeftHand", {-0.13f, 0});
        figure->rightHand = part("RightHand", {0.13f, 0});
        figure->body = part("Body", {});
        figure->settleTime = 0.1f;
        world.Frames(1);
    }
    // Walks `distance` units along `way` in steps of `perFrame`.
    void Walk(Vector2 way, float distance, float perFrame) {
        const int frames = static_cast<int>(std::lround(distance / perFrame));
        for (int i = 0; i < frames; ++i) {
            Transform& t = walker->GetTransform();
            t.SetPosition(t.Position() + way.Normalized() * perFrame);
            world.Frames(1);
        }
    }
    float LeftFootForward() const {
        return figure->leftFoot->GetTransform().LocalPosition().y - 0.02f;
    }

    testkit::TestWorld world{50};
    SceneObject* walker = nullptr;
    PlayerFigure* figure = nullptr;
};

TEST_F(PlayerFigureTest, TheStepCycleFollowsTheDistanceWalkedNotTheTime) {
    // Well into the walk the stride is full; then a quarter of a cycle puts the left foot at
    // its furthest forward and the right one furthest back, the hands the other way.
    Walk({0, 1}, 1.0f, 0.02f);
    ASSERT_FLOAT_EQ(figure->Stride(), 1);
    Walk({0, 1}, figure->stepLength / 4, 0.0125f);
    EXPECT_NEAR(LeftFootForward(), figure->footReach, 1e-3f);
    EXPECT_NEAR(figure->rightFoot->GetTransform().LocalPosition().y - 0.02f, -figure->footReach,
                1e-3f);
    EXPECT_NEAR(figure->leftHand->GetTransform().LocalPosition().y, -figure->handReach, 1e-3f);
    EXPECT_NEAR(figure->rightHand->GetTransform().LocalPosition().y, figure->handReach, 1e-3f);
    EXPECT_NEAR(figure->body->GetTransform().LocalRotation(), figure->sway, 0.1f);
    // The feet never leave their lanes.
    EXPECT_FLOAT_EQ(figure->leftFoot->GetTransform().LocalPosition().x, -0.05f);

    // The same distance walked two and a half times as fast takes the cycle to the same place.
    const float slowPhase = figure->Phase();
    Walk({0, 1}, figure->stepLength, 0.01f);
    EXPECT_NEAR(figure->Phase(), slowPhase, 1e-3f);
    Walk({0, 1}, figure->stepLength, 0.025f);
    EXPECT_NEAR(figure->Phase(), slowPhase, 1e-3f);
}

TEST_F(PlayerFigureTest, StandingTheStrideSettlesAndTheFigureIsStill) {
    Walk({0, 1}, 0.6f, 0.02f);
    EXPECT_NE(LeftFootForward(), 0);
    world.Seconds(0.2);  // longer than settleTime
    EXPECT_FLOAT_EQ(figure->Stride(), 0);
    EXPECT_NEAR(LeftFootForward(), 0, 1e-6f);
    const float phase = figure->Phase();
    world.Seconds(1);
    EXPECT_FLOAT_EQ(figure->Phase(), phase);
    EXPECT_NEAR(LeftFootForward(), 0, 1e-6f);
    EXPECT_FLOAT_EQ(figure->body->GetTransform().LocalRotation(), 0);
}

TEST_F(PlayerFigureTest, FacesTheWayItWalksAndKeepsThatFacingWhileItStands) {
    struct Case {
        Vector2 way;
        float heading;
    } cases[] = {
        {{1, 0}, -90},   // east
        {{0, -1}, 180},  // south
        {{-1, 1}, 45},   // north-west
    };
    for (const Case& c : cases) {
        Walk(c.way, 0.6f, 0.02f);
        EXPECT_NEAR(std::remainder(figure->Heading() - c.heading, 360.0f), 0, 1e-3f) << c.heading;
        // The body underneath snaps back to face up when it stops; the figure does not.
        walker->GetTransform().SetRotation(0);
        world.Seconds(0.5);
        EXPECT_NEAR(std::remainder(figure->GetTransform().Rotation() - c.heading, 360.0f), 0, 1e-3f)
            << c.heading;
    }
}

TEST_F(PlayerFigureTest, TurnsNoFasterThanItsTurnSpeed) {
    figure->turnSpeed = 300;  // 6 degrees a frame at 50 frames a second
    Walk({1, 0}, 0.02f, 0.02f);
    EXPECT_NEAR(figure->Heading(), -6, 1e-3f);
    Walk({1, 0}, 0.3f, 0.02f);
    EXPECT_NEAR(figure->Heading(), -90, 1e-3f);
}

}  // namespace
