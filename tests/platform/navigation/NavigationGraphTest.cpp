#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "NavRoom.h"
#include "platform/core/Log.h"
#include "platform/render/RenderSources.h"

using namespace platform;
using navtest::NavRoom;

namespace {

// Cells the erosion and the outline's simplification may add or cut, in square units.
constexpr float kTolerance = 0.3f;

bool Walkable(const NavigationGraph& g, Vector2 p) {
    return g.NearestPoint(p, 0.001f).has_value();
}

// The polygons as sorted lists of rounded corners, so two builds can be compared.
std::vector<std::vector<std::pair<int, int>>> Shape(const NavigationGraph& g) {
    std::vector<std::vector<std::pair<int, int>>> out;
    for (const auto& poly : g.Polygons()) {
        std::vector<std::pair<int, int>> corners;
        for (Vector2 p : poly)
            corners.emplace_back(static_cast<int>(std::lround(p.x * 1000)),
                                 static_cast<int>(std::lround(p.y * 1000)));
        std::sort(corners.begin(), corners.end());
        out.push_back(std::move(corners));
    }
    std::sort(out.begin(), out.end());
    return out;
}

float Length(const std::vector<Vector2>& corners) {
    float length = 0;
    for (std::size_t i = 1; i < corners.size(); ++i)
        length += Vector2::Distance(corners[i - 1], corners[i]);
    return length;
}

TEST(NavigationGraph, FloorKeepsTheAgentRadiusFromEveryWall) {
    NavRoom room;
    NavigationGraph& g = room.Host();
    ASSERT_TRUE(g.BuildFull());
    // Either side of 0.25 from the left wall, the middle wall's side and its top.
    EXPECT_TRUE(Walkable(g, {-4 + 0.3f, 0}));
    EXPECT_FALSE(Walkable(g, {-4 + 0.2f, 0}));
    EXPECT_TRUE(Walkable(g, {-0.25f - 0.3f, 0}));
    EXPECT_FALSE(Walkable(g, {-0.25f - 0.2f, 0}));
    EXPECT_TRUE(Walkable(g, {0, NavRoom::kWallTop + 0.3f}));
    EXPECT_FALSE(Walkable(g, {0, NavRoom::kWallTop + 0.2f}));
    // The room less a quarter unit all round, less the middle wall grown by a quarter unit.
    const float expected = 7.5f * 5.5f - 1.0f * 3.5f;
    EXPECT_NEAR(g.WalkableArea(), expected, kTolerance);
}

TEST(NavigationGraph, PathGoesOverOrUnderTheMiddleWall) {
    NavRoom room;
    NavigationGraph& g = room.Host();
    ASSERT_TRUE(g.BuildFull());
    NavigationGraph::Path path;
    ASSERT_EQ(g.FindPath({-2, 0.5f}, {2, 0.5f}, 0.5f, path), NavigationGraph::PathStatus::Found);
    EXPECT_TRUE(path.reachesGoal);
    EXPECT_NEAR(path.end.x, 2, 1e-3);
    EXPECT_NEAR(path.end.y, 0.5f, 1e-3);
    // Over the top, the shorter way: it turns at the wall's grown corners.
    const bool overTheTop = std::any_of(path.corners.begin(), path.corners.end(), [](Vector2 c) {
        return std::fabs(c.x) < 0.6f && c.y > NavRoom::kWallTop + 0.2f;
    });
    EXPECT_TRUE(overTheTop);
    EXPECT_GT(Length(path.corners), 4.5f);
}

// A goal no agent can stand on gives the way to the nearest point that can be reached.
struct UnreachableGoal {
    const char* what;
    Vector2 goal;
    Vector2 nearest;
};
class GraphUnreachable : public ::testing::TestWithParam<UnreachableGoal> {};

TEST_P(GraphUnreachable, EndsAtTheNearestReachablePoint) {
    NavRoom room;
    NavigationGraph& g = room.Host();
    ASSERT_TRUE(g.BuildFull());
    NavigationGraph::Path path;
    ASSERT_EQ(g.FindPath({-2, 0}, GetParam().goal, 0.5f, path), NavigationGraph::PathStatus::Found);
    EXPECT_FALSE(path.reachesGoal);
    EXPECT_NEAR(path.end.x, GetParam().nearest.x, 0.1f);
    EXPECT_NEAR(path.end.y, GetParam().nearest.y, 0.1f);
}

INSTANTIATE_TEST_SUITE_P(Goals, GraphUnreachable,
                         ::testing::Values(
                             // Inside the middle wall, nearer its left face.
                             UnreachableGoal{"InAWall", {-0.1f, 0}, {-0.5f, 0}},
                             // Outside the graph's rectangle, beyond the right wall.
                             UnreachableGoal{"OutsideTheGraph", {10, 0.5f}, {3.75f, 0.5f}}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(NavigationGraph, StartInsideAWallFindsNoPath) {
    NavRoom room;
    NavigationGraph& g = room.Host();
    ASSERT_TRUE(g.BuildFull());
    NavigationGraph::Path path;
    // Half a unit from the nearest floor, as deep as the wall goes.
    EXPECT_EQ(g.FindPath({0, 0}, {2, 0}, 0.4f, path), NavigationGraph::PathStatus::StartOffGraph);
    EXPECT_TRUE(path.corners.empty());
}

TEST(NavigationGraph, RescanRebuildsOnlyWhatChangedToTheSameGraphAsAFullBuild) {
    NavRoom room;
    NavigationGraph& g = room.Host();
    ASSERT_TRUE(g.BuildFull());
    const auto open = Shape(g);
    const float openArea = g.WalkableArea();
    const unsigned version = g.Version();
    EXPECT_EQ(g.Rescan(), 0);
    EXPECT_EQ(g.Version(), version);

    // A gate shuts the way over the wall.
    BoxCollider2D& gate = room.Box("Gate", {0, 2.25f}, {0.5f, 1.5f});
    const int rebuilt = g.Rescan();
    EXPECT_GT(rebuilt, 0);
    EXPECT_LT(rebuilt, 20 / 2);
    EXPECT_NE(g.Version(), version);
    NavigationGraph& fresh = *room.scene->CreateObject("Fresh").AddComponent<NavigationGraph>();
    fresh.size = g.size;
    fresh.tileCells = g.tileCells;
    ASSERT_TRUE(fresh.BuildFull());
    EXPECT_EQ(Shape(g), Shape(fresh));
    EXPECT_FLOAT_EQ(g.WalkableArea(), fresh.WalkableArea());
    EXPECT_LT(g.WalkableArea(), openArea - 0.5f);

    // Open again: back to the first graph.
    gate.SetEnabled(false);
    EXPECT_GT(g.Rescan(), 0);
    EXPECT_EQ(Shape(g), open);
}

// Settings that make no graph: one log line naming the graph, and no graph to walk on.
struct BadGraph {
    const char* what;
    Vector2 size;
    float cellSize;
    const char* line;
};
class GraphBadSettings : public ::testing::TestWithParam<BadGraph> {};

TEST_P(GraphBadSettings, BuildsNothingAndSaysWhy) {
    NavRoom room;
    NavigationGraph& g = room.Host();
    g.size = GetParam().size;
    g.cellSize = GetParam().cellSize;
    EXPECT_FALSE(g.BuildFull());
    EXPECT_FALSE(g.IsBuilt());
    EXPECT_EQ(g.Rescan(), -1);
    NavigationGraph::Path path;
    EXPECT_EQ(g.FindPath({-2, 0}, {2, 0}, 0.5f, path), NavigationGraph::PathStatus::NotBuilt);
    EXPECT_TRUE(room.world.Logged(GetParam().line));
}

INSTANTIATE_TEST_SUITE_P(
    Settings, GraphBadSettings,
    ::testing::Values(
        BadGraph{"ZeroWidth",
                 {0, 7},
                 0.125f,
                 "NavigationGraph \"Navigation\": size 0 x 7 is not a rectangle; it builds "
                 "nothing"},
        BadGraph{"NegativeHeight",
                 {9, -2},
                 0.125f,
                 "NavigationGraph \"Navigation\": size 9 x -2 is not a rectangle; it builds "
                 "nothing"},
        BadGraph{"ZeroCells",
                 {9, 7},
                 0,
                 "NavigationGraph \"Navigation\": cell size 0 is not positive; it builds "
                 "nothing"}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace

namespace {

TEST(NavigationGraphHost, DebugOverlayShowsPolygonsAndPathsOnlyWhenSwitchedOn) {
    for (bool on : {false, true}) {
        NavRoom room;
        const std::size_t before = RenderSources::CollectLights().size();
        SceneObject& o = room.scene->CreateObject("Navigation");
        o.SetActive(false);
        auto* host = o.AddComponent<NavigationGraphHost>();
        host->debugOverlay = on;
        o.AddComponent<NavigationGraph>()->size = {9, 7};
        o.SetActive(true);
        PathAgent& agent = room.Agent("Walker", {-2, 0.5f});
        room.world.Frames(1);
        agent.SetDestination({2, 0.5f});
        room.world.Frames(2);
        const std::vector<LightPoint> lights = RenderSources::CollectLights();
        if (!on) {
            EXPECT_EQ(lights.size(), before);
            continue;
        }
        ASSERT_GT(lights.size(), before + 100);
        // They glow without lighting the dark level.
        for (std::size_t i = before; i < lights.size(); ++i) EXPECT_EQ(lights[i].lightRadius, 0);
    }
}

}  // namespace
