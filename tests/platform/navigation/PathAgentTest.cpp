/*
 * Walks PathAgents through the walled room of NavRoom and checks where they go, how long they take
 * and when they stand still. A test builds the room and its graph, adds an agent, runs a frame,
 * sets a destination and then steps the world at 50 frames a second, mostly through
 * WalkUntilArrived. The later tests change things on the way: a gate closes, a followed target
 * moves, or the stage is broken from the start so that no path can be had.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "NavRoom.h"

using namespace platform;
using navtest::NavRoom;

namespace {

// Runs frames until the agent arrives or `seconds` pass; calls `watch` with its position
// every frame. Returns the seconds it took, or -1.
template <typename F>
float WalkUntilArrived(NavRoom& room, PathAgent& agent, float seconds, F watch) {
    // The 50 here must match the frame rate NavRoom gives its world, or the seconds returned would
    // be wrong.
    const int frames = static_cast<int>(seconds * 50);
    for (int i = 1; i <= frames; ++i) {
        room.world.Frames(1);
        // Called before the arrival check, so the last position is watched too.
        watch(room.At(agent));
        if (agent.ReachedDestination()) return static_cast<float>(i) / 50;
    }
    // Below any real time, so callers tell a timeout by checking for more than 0.
    return -1;
}

TEST(PathAgent, WalksAroundTheWallThroughItsBodyAndArrives) {
    NavRoom room;
    room.Host();
    PathAgent& agent = room.Agent("Walker", {-2, 0.5f});
    room.world.Frames(1);
    agent.SetDestination({2, 0.5f});
    EXPECT_FALSE(agent.ReachedDestination());
    // Lower than any place in the room, so the check after the walk fails if the agent was never
    // seen near the wall, when the check inside the callback would not have run at all.
    float highestNearTheWall = -10;
    const float took = WalkUntilArrived(room, agent, 20, [&](Vector2 p) {
        // Never through the wall: near x = 0 it is above the wall's top.
        if (std::fabs(p.x) < 0.45f) {
            EXPECT_GT(p.y, NavRoom::kWallTop) << p.x << ", " << p.y;
            highestNearTheWall = std::max(highestNearTheWall, p.y);
        }
    });
    ASSERT_GT(took, 0);
    EXPECT_GT(highestNearTheWall, NavRoom::kWallTop);
    // The way over the wall's grown corners is 4.9 long, less the last 0.2, at 1 unit a second.
    EXPECT_GT(took, 4.5f);
    // The corners lie at (-0.5, 1.75) and (0.5, 1.75): 1.95 + 1 + 1.95 is 4.9, and 4.7 without the
    // last 0.2, so about 4.7 seconds are expected.
    EXPECT_LT(took, 5.5f);
    EXPECT_LE(Vector2::Distance(room.At(agent), {2, 0.5f}), agent.endReachedDistance);
    // It stands once arrived.
    const Vector2 arrived = room.At(agent);
    // Half a second, in which an agent still walking at 1 unit a second would cover 0.5, far more
    // than the 0.02 allowed.
    room.world.Frames(25);
    EXPECT_LT(Vector2::Distance(room.At(agent), arrived), 0.02f);
    // Facing its last way, to the right and down: degrees from world up.
    EXPECT_LT(agent.GetTransform().Rotation(), -90.0f);
}

TEST(PathAgent, AnUnreachableDestinationEndsAtTheNearestPointThatCountsAsReached) {
    NavRoom room;
    room.Host();
    PathAgent& agent = room.Agent("Walker", {-2, 0});
    room.world.Frames(1);
    // Inside the middle wall, whose left face is at x = -0.25. The floor keeps 0.25 away from it,
    // so the nearest reachable point is at x = -0.5.
    agent.SetDestination({-0.1f, 0});
    EXPECT_GT(WalkUntilArrived(room, agent, 5, [](Vector2) {}), 0);
    // The tolerance leaves room for an agent that stops a little short of the end of its path.
    EXPECT_NEAR(room.At(agent).x, -0.5f, 0.25f);
    EXPECT_TRUE(agent.HasPath());
    // And it stays there without spinning.
    const float facing = agent.GetTransform().Rotation();
    room.world.Frames(50);
    EXPECT_NEAR(agent.GetTransform().Rotation(), facing, 0.5f);
    EXPECT_TRUE(agent.ReachedDestination());
}

TEST(PathAgent, StandsWhileItCannotMoveAndWhileTimeStands) {
    NavRoom room;
    room.Host();
    PathAgent& agent = room.Agent("Walker", {-2, 0.5f});
    room.world.Frames(1);
    agent.SetDestination({-2, 2.5f});
    agent.canMove = false;
    room.world.Frames(25);
    EXPECT_LT(Vector2::Distance(room.At(agent), {-2, 0.5f}), 0.01f);
    agent.canMove = true;
    // The time scale is static state outside the room, so it is put back to 1 below. The checks
    // between are EXPECTs, which do not leave the test early.
    Time::SetTimeScale(0);
    room.world.Frames(25);
    EXPECT_LT(Vector2::Distance(room.At(agent), {-2, 0.5f}), 0.01f);
    Time::SetTimeScale(1);
    room.world.Frames(25);
    // Half a second at 1 unit a second takes y from 0.5 to 1.0. The second spent standing is not
    // made up for.
    EXPECT_NEAR(room.At(agent).y, 1.0f, 0.05f);
}

TEST(PathAgent, RepathsAroundAGateThatClosedAfterARescan) {
    NavRoom room;
    room.Host();
    PathAgent& agent = room.Agent("Walker", {-2, 2.2f});
    room.world.Frames(1);
    agent.SetDestination({2, 2.2f});
    // Long enough to be on the way over the wall, about 0.2 units along, and still well short of
    // the place where the gate will stand.
    room.world.Frames(10);
    // The gate shuts the way over the wall, and the graph is rescanned.
    room.Box("Gate", {0, 2.25f}, {0.5f, 1.5f});
    // The destination is not set again after this, so finding the new way is left to the agent.
    room.host->Scan(room.host->Graphs());
    // Higher than any place in the room, so an agent that never came near the wall fails the last
    // check.
    float lowestNearTheWall = 10;
    // The way back down and under the wall is over 9 units long, hence the larger limit of 30
    // seconds.
    const float took = WalkUntilArrived(room, agent, 30, [&](Vector2 p) {
        if (std::fabs(p.x) < 0.45f) lowestNearTheWall = std::min(lowestNearTheWall, p.y);
    });
    ASSERT_GT(took, 0);
    EXPECT_LT(lowestNearTheWall, -NavRoom::kWallTop);
}

TEST(PathAgent, DestinationSetterCopiesItsTargetEveryFrame) {
    NavRoom room;
    room.Host();
    PathAgent& agent = room.Agent("Walker", {-2, 0});
    auto* setter = agent.Object().AddComponent<DestinationSetter>();
    SceneObject& target = room.scene->CreateObject("Target");
    target.GetTransform().SetPosition({-2, 2});
    room.world.Frames(1);
    // The setter has no target yet, and a frame with none must not give the agent a destination.
    EXPECT_FALSE(agent.HasDestination());
    setter->target = &target;
    room.world.Frames(1);
    EXPECT_EQ(agent.Destination(), Vector2(-2, 2));
    target.GetTransform().SetPosition({-3, -2});
    room.world.Frames(1);
    EXPECT_EQ(agent.Destination(), Vector2(-3, -2));
    setter->target = nullptr;
    // Moved after being let go, to show that the agent keeps the last destination copied and no
    // longer follows this object.
    target.GetTransform().SetPosition({1, 1});
    room.world.Frames(1);
    EXPECT_EQ(agent.Destination(), Vector2(-3, -2));
}

// Stages that cannot give an agent a path: one clear line, the agent stands, frames go on.
enum class Setup { NoHost, HostWithoutGraph, ZeroSizeGraph, NegativeSizeGraph, InsideAWall };
// One broken stage: how to set it up, where the walker starts, and the log line that must appear
// exactly once.
struct BadStage {
    const char* what;
    Setup setup;
    Vector2 start;
    const char* line;
};
class PathAgentBadStage : public ::testing::TestWithParam<BadStage> {};

TEST_P(PathAgentBadStage, SaysSoOnceAndStandsStill) {
    NavRoom room;
    const BadStage& c = GetParam();
    // NoHost adds nothing and HostWithoutGraph a bare host. The rest get the usual graph, which
    // InsideAWall leaves intact, as its fault lies in the start position.
    if (c.setup == Setup::HostWithoutGraph) {
        room.scene->CreateObject("Navigation").AddComponent<NavigationGraphHost>();
    } else if (c.setup != Setup::NoHost) {
        NavigationGraph& g = room.Host();
        // Set before the first frame runs, so the graph is built from this size and not from the
        // one Host() gave it.
        if (c.setup == Setup::ZeroSizeGraph) g.size = {0, 0};
        if (c.setup == Setup::NegativeSizeGraph) g.size = {-9, 7};
    }
    // A walker without a body, so nothing but its path could move it.
    SceneObject& o = room.scene->CreateObject("Walker");
    o.GetTransform().SetPosition(c.start);
    auto* agent = o.AddComponent<PathAgent>();
    room.world.Frames(1);
    agent->SetDestination({2, 0.5f});
    room.world.Frames(100);
    // Exact equality is meant: with no body there is no physics to shift the walker even slightly.
    EXPECT_EQ(room.At(*agent), c.start);
    EXPECT_FALSE(agent->ReachedDestination());
    const auto& lines = room.world.LogLines();
    // The 100 frames are two seconds of being stuck, so a message repeated on each frame or each
    // new try would be counted more than once.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(c.line)), 1) << c.line;
}

// Each case looks for one line only, from whichever side reports it: the zero-size case checks the
// graph's own complaint, the negative-size case the agent's. Positions are printed with two
// decimals, so a start of (-2, 0.5) reads (-2.00, 0.50).
INSTANTIATE_TEST_SUITE_P(
    Stages, PathAgentBadStage,
    ::testing::Values(
        BadStage{"NoHost",
                 Setup::NoHost,
                 {-2, 0.5f},
                 "PathAgent \"Walker\": no navigation graph host in the scene; it stands still"},
        BadStage{"HostWithoutGraph",
                 Setup::HostWithoutGraph,
                 {-2, 0.5f},
                 "PathAgent \"Walker\": no navigation graph covers (-2.00, 0.50); it stands "
                 "still"},
        BadStage{"ZeroSizeGraph",
                 Setup::ZeroSizeGraph,
                 {-2, 0.5f},
                 "NavigationGraph \"Navigation\": size 0 x 0 is not a rectangle; it builds "
                 "nothing"},
        BadStage{"NegativeSizeGraph",
                 Setup::NegativeSizeGraph,
                 {-2, 0.5f},
                 "PathAgent \"Walker\": no navigation graph covers (-2.00, 0.50); it stands "
                 "still"},
        BadStage{"InsideAWall",
                 Setup::InsideAWall,
                 {0, 0},
                 "PathAgent \"Walker\": stands inside a wall at (0.00, 0.00); it stays put"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
