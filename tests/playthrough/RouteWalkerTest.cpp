/*
 * Checks the route parser on literal scripts and the walker on the running Stage1 scene. The
 * parser tests compare the steps field by field and the errors by how they begin. The walker tests
 * share a fixture that starts the game and plays each script with a new RouteWalker on the same
 * world, so a second Walk in one test goes on from where the first left the player. Some of them
 * first put a saw or water into the scene to bring about a death or a slower pace.
 */
#include <gtest/gtest.h>

#include <string>

#include "GameStart.h"
#include "Route.h"
#include "RouteWalker.h"
#include "TestWorld.h"
#include "hazards/KillZone.h"
#include "hazards/Pool.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "player/Clap.h"
#include "player/Player.h"
#include "stage/Hud.h"
#include "stage/Stage.h"

namespace {

using platform::Vector2;
using testkit::Route;
using testkit::RouteOutcome;
using testkit::RouteStep;
using testkit::RouteWalker;

TEST(Route, ReadsEveryStepWithItsLine) {
    auto route = Route::Parse(
        "# a comment\n"
        "walk 1.5 -2\n"
        "\n"
        "walk -3 4.25 0.4   # slowly\n"
        "clap 0.8\n"
        "tap 2.25 -2.25\n"
        "wait 1\n"
        "stealth on\n"
        "stealth off\n",
        "r.route");
    ASSERT_TRUE(route) << route.Error();
    const auto& s = route->Steps();
    ASSERT_EQ(s.size(), 7u);
    EXPECT_EQ(s[0].kind, RouteStep::Kind::Walk);
    EXPECT_EQ(s[0].point, Vector2(1.5f, -2));
    EXPECT_EQ(s[0].speed, 1.0f);
    EXPECT_EQ(s[0].line, 2);
    EXPECT_EQ(s[1].point, Vector2(-3, 4.25f));
    EXPECT_EQ(s[1].speed, 0.4f);
    EXPECT_EQ(s[1].line, 4);
    EXPECT_EQ(s[1].text, "walk -3 4.25 0.4");
    EXPECT_EQ(s[2].kind, RouteStep::Kind::Clap);
    EXPECT_EQ(s[2].seconds, 0.8);
    EXPECT_EQ(s[3].kind, RouteStep::Kind::Tap);
    EXPECT_EQ(s[3].point, Vector2(2.25f, -2.25f));
    EXPECT_EQ(s[4].kind, RouteStep::Kind::Wait);
    EXPECT_EQ(s[4].seconds, 1.0);
    EXPECT_EQ(s[5].kind, RouteStep::Kind::Stealth);
    EXPECT_TRUE(s[5].on);
    EXPECT_FALSE(s[6].on);
}

class RouteErrors : public ::testing::TestWithParam<const char*> {};

TEST_P(RouteErrors, NameTheFileAndTheLine) {
    // The bad line stands between two good ones, so an error that named the first or the last line
    // would be noticed.
    auto route = Route::Parse(std::string("walk 1 1\n") + GetParam() + "\nwait 1\n", "r.route");
    ASSERT_FALSE(route) << GetParam();
    // rfind from position 0 can match only at the start, which makes this a test of the error's
    // prefix.
    EXPECT_EQ(route.Error().rfind("r.route: line 2: expected ", 0), 0u) << route.Error();
}

INSTANTIATE_TEST_SUITE_P(Lines, RouteErrors,
                         ::testing::Values("walk 1", "walk 1 2 3 4", "walk 1 y",
                                           // inside the stick's dead zone: it would never move
                                           "walk 1 2 0.1", "walk 1 2 1.5", "clap 0", "clap",
                                           "wait -1", "tap 1", "stealth maybe", "face 1 2",
                                           "1.0 key down W"));

// Stage 1 as shipped.
class RouteWalking : public ::testing::Test {
  protected:
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can
    // dereference input.
    void SetUp() override {
        input = testkit::StartGame(world, "Stage1");
        ASSERT_NE(input, nullptr);
    }
    // ASSERT macros need a void function, so a script that does not parse is reported with EXPECT.
    // The default outcome returned then has the end Finished, but the test has already failed.
    RouteOutcome Walk(const std::string& text) {
        auto route = Route::Parse(text, "test.route");
        EXPECT_TRUE(route) << route.Error();
        if (!route) return {};
        return RouteWalker(world, *input).Walk(*route);
    }
    Dusklore::Player& ThePlayer() { return *world.GetScene().FindComponent<Dusklore::Player>(); }

    testkit::TestWorld world{50};
    platform::InputModule* input = nullptr;
};

// The step counts from 0, as in RouteOutcome. An empty reason is found in any string, so such a
// row does not test the reason.
struct Ending {
    const char* route;
    RouteOutcome::End end;
    int step;
    Vector2 near;
    const char* reason;
};

// With a saw across the long corridor a little below its top.
class RouteEndings : public RouteWalking, public ::testing::WithParamInterface<Ending> {
  protected:
    void SetUp() override {
        RouteWalking::SetUp();
        auto& saw = world.GetScene().CreateObject("Saw");
        // With the size below, the box reaches from y = -3.15 to -2.85 across x = 4. A player
        // coming up from below with 0.15 on each side touches it at about y = -3.3, where the row
        // that dies expects the end.
        saw.GetTransform().SetPosition({4.0f, -3.0f});
        auto* box = saw.AddComponent<platform::BoxCollider2D>();
        box->size = {1.0f, 0.3f};
        box->isTrigger = true;
        saw.AddComponent<Dusklore::KillZone>();
    }
};

TEST_P(RouteEndings, SayWhichStepWhereAndWhetherThePlayerLives) {
    const Ending& row = GetParam();
    const RouteOutcome outcome = Walk(row.route);
    EXPECT_EQ(outcome.end, row.end) << outcome.Describe();
    EXPECT_EQ(outcome.step, row.step) << outcome.Describe();
    // The tolerance is wider than the walker's arrival distance of 0.12, so stopping a little
    // short of a point still passes.
    EXPECT_LT(Vector2::Distance(outcome.position, row.near), 0.2f) << outcome.Describe();
    EXPECT_EQ(outcome.alive, row.end != RouteOutcome::End::Died);
    EXPECT_NE(outcome.reason.find(row.reason), std::string::npos) << outcome.Describe();
    // The rows have one step a line and no blank lines or comments, so the step's number is also
    // its line number.
    if (row.step >= 0) {
        EXPECT_NE(outcome.Describe().find("step " + std::to_string(row.step + 1) +
                                          " (test.route:" + std::to_string(row.step + 1)),
                  std::string::npos)
            << outcome.Describe();
    }
}

// The start is (3.75, -6.75); the room's west wall stands at x = 2 and the player is 0.15 wide
// on each side.
INSTANTIATE_TEST_SUITE_P(
    Stage1, RouteEndings,
    ::testing::Values(
        Ending{"walk 4 -6\nwait 0.5\n", RouteOutcome::End::Finished, -1, {4, -6}, ""},
        Ending{"walk 4 -6\nwalk 0.5 -6.25\nwalk 4 -1\n",
               RouteOutcome::End::Stuck,
               1,
               {2.15f, -6.25f},
               "were not enough"},
        Ending{"tap 40 40\n", RouteOutcome::End::Stuck, 0, {3.75f, -6.75f}, "off the screen"},
        Ending{"walk 4 -6\nwalk 4 -1\nwalk 11 -1\n", RouteOutcome::End::Died, 1, {4, -3.3f}, ""}),
    [](const auto& info) { return "Row" + std::to_string(info.index); });

TEST_F(RouteWalking, StealthGoesThroughTheHudSwitchAndSlowsTheWalk) {
    Dusklore::Hud& hud = *ThePlayer().stage->hud;
    // 1.03 units from the start: about a second at full speed, two and a half in stealth.
    RouteOutcome outcome = Walk("stealth on\nwalk 4 -5.75\n");
    ASSERT_EQ(outcome.end, RouteOutcome::End::Finished) << outcome.Describe();
    EXPECT_TRUE(hud.Turtle());
    // The walker stops 0.12 short of the point, so about 0.91 units are walked, and at 0.4 these
    // take some 2.3 s.
    EXPECT_GT(outcome.seconds, 2.2);
    outcome = Walk("stealth off\nwalk 4 -4.75\n");
    ASSERT_EQ(outcome.end, RouteOutcome::End::Finished) << outcome.Describe();
    EXPECT_FALSE(hud.Turtle());
    // One more unit up from where the first walk ended. At the stealth pace it would take about
    // 2.5 s, so staying below 1.5 shows that the full speed is back.
    EXPECT_LT(outcome.seconds, 1.5);
}

// Into the room's west wall, 3.5 units off: at the silent pace of 0.4 the walk is given
// 3.5 / (0.4 * 0.6) + 5 = 19.6 s, where a walk at full speed would have 10.8 s.
TEST_F(RouteWalking, AWalkInStealthModeIsGivenTheTimeTheSilentPaceNeeds) {
    const RouteOutcome outcome = Walk("stealth on\nwalk 4 -6\nwalk 0.5 -6.25\n");
    ASSERT_EQ(outcome.end, RouteOutcome::End::Stuck) << outcome.Describe();
    // The third line: its point at x = 0.5 lies behind the wall, so the walk can only end by
    // running out of time.
    EXPECT_EQ(outcome.step, 2);
    // The total also holds the tap on the switch and the first walk, so it lies above the time
    // given to the last walk alone.
    EXPECT_GT(outcome.seconds, 19.6) << outcome.Describe();
}

// Water over the long corridor from a little above its foot: the walk up it starts on land
// (13.3 s for 5 units) and wades 4.5 units at 0.3, which takes 15.5 s.
TEST_F(RouteWalking, AWalkThatWadesIntoWaterIsGivenTheTimeTheWaterNeeds) {
    auto& water = world.GetScene().CreateObject("Water");
    // With a height of 4.5 the water reaches from y = -5.5 to -1, so the second walk begins below
    // it at about y = -6.
    water.GetTransform().SetPosition({4.0f, -3.25f});
    auto* box = water.AddComponent<platform::BoxCollider2D>();
    box->size = {1.0f, 4.5f};
    box->isTrigger = true;
    water.AddComponent<Dusklore::Pool>();
    const RouteOutcome outcome = Walk("walk 4 -6\nwalk 4 -1\n");
    EXPECT_EQ(outcome.end, RouteOutcome::End::Finished) << outcome.Describe();
    // The walk comes from below and ends within 0.12 of y = -1, so the player still stands in the
    // water.
    EXPECT_TRUE(ThePlayer().OnWater);
    // The first walk takes under a second. With the 13.3 s given on land the route would have
    // ended after about 14 s, so passing 15 shows that the deadline was moved.
    EXPECT_GT(outcome.seconds, 15);
}

TEST_F(RouteWalking, AClapHoldsThePointerAndLetsGo) {
    const RouteOutcome outcome = Walk("clap 0.8\n");
    ASSERT_EQ(outcome.end, RouteOutcome::End::Finished) << outcome.Describe();
    auto* clap = world.GetScene().FindComponent<Dusklore::Clap>();
    ASSERT_NE(clap, nullptr);
    int particles = 0;
    for (const platform::ParticleSystem* e : clap->echolocators) particles += e->ParticleCount();
    // Walk returns one frame after the pointer is let go, so the particles of the clap have to be
    // there by then.
    EXPECT_GT(particles, 0);
}

}  // namespace
