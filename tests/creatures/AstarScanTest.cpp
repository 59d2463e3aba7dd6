/*
 * Tests the periodic rescan of the navigation graph: when it happens, which graph it rebuilds, and
 * what that means for an enemy already on its way. Run steps the room a frame at a time and stores
 * the two rescan lines with their game time, so tests can check both order and timing. Other tests
 * change the walls after the first frame and let a rescan pick them up. The last one uses a bare
 * host with no graph.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "CreatureRoom.h"
#include "creatures/AstarScan.h"
#include "platform/navigation/NavigationGraph.h"
#include "platform/navigation/NavigationGraphHost.h"
#include "platform/physics/BoxCollider2D.h"

using namespace platform;
using creaturetest::CreatureRoom;

namespace {

// Game times at which the given log line was written, read off frame by frame.
class AstarScanTest : public ::testing::Test {
  protected:
    void Run(float seconds) {
        for (int i = 0; i < std::lround(seconds * CreatureRoom::kFps); ++i) {
            // Only lines added by this frame are looked at, so each gets the time of the frame
            // that wrote it, and none is stored twice.
            const std::size_t before = room.world.LogLines().size();
            room.world.Frames(1);
            const auto& lines = room.world.LogLines();
            for (std::size_t j = before; j < lines.size(); ++j) {
                // The two spaces at the end belong to the logged text; the comparison is exact.
                if (lines[j].rfind("num graphs: ", 0) == 0 || lines[j] == "scan complete  ")
                    log.push_back({static_cast<float>(Time::GameTime()), lines[j]});
            }
        }
    }
    struct Line {
        float time;
        std::string text;
    };
    CreatureRoom room;
    std::vector<Line> log;
};

TEST_F(AstarScanTest, RescansJustAfterEverySecondWithItsTwoLines) {
    room.Only({});
    room.world.Frames(1);
    const float start = static_cast<float>(Time::GameTime());
    Run(3.5f);
    // Rescans fall about 1.02, 2.04 and 3.06 s after the start. A fourth would come at 4.08, past
    // the 3.5 s run, so there are three pairs of lines.
    ASSERT_EQ(log.size(), 6u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log[2 * i].text, "num graphs: 1");
        EXPECT_EQ(log[2 * i + 1].text, "scan complete  ");
        EXPECT_EQ(log[2 * i].time, log[2 * i + 1].time);
        // The first frame after each period has passed; the next period counts from there.
        const float expected = start + static_cast<float>(i + 1) * (1.0f + 0.02f);
        // The tolerance is just over half a frame of 0.02 s, so a rescan one whole frame early or
        // late fails.
        EXPECT_NEAR(log[2 * i].time, expected, 0.011f) << "scan " << i;
    }
}

TEST_F(AstarScanTest, OnlyTheFirstOfThreeGraphsIsRebuilt) {
    room.Only({});
    SceneObject& host = room.Find("Navigation");
    auto* second = host.AddComponent<NavigationGraph>();
    auto* third = host.AddComponent<NavigationGraph>();
    second->size = third->size = {9, 7};
    room.world.Frames(1);
    auto* first = host.GetComponent<NavigationGraph>();
    // A new wall: the first graph takes it in at the next rescan, the others never do.
    room.Scene().CreateObject("Pillar").AddComponent<BoxCollider2D>()->size = {1, 1};
    room.Find("Pillar").GetTransform().SetPosition({-2, 2});
    // Versions are noted after the pillar is placed but before any further frame, so a later
    // difference can come only from the run below, which is long enough for one rescan.
    const unsigned v1 = first->Version();
    const unsigned v2 = second->Version();
    const unsigned v3 = third->Version();
    Run(1.1f);
    EXPECT_EQ(log.front().text, "num graphs: 3");
    EXPECT_NE(first->Version(), v1);
    EXPECT_EQ(second->Version(), v2);
    EXPECT_EQ(third->Version(), v3);
    // (-2, 2) is the pillar's centre. The first graph no longer has a free point within 0.01 of
    // it, while the second still answers from before the pillar.
    EXPECT_FALSE(first->NearestPoint({-2, 2}, 0.01f));
    EXPECT_TRUE(second->NearestPoint({-2, 2}, 0.01f));
}

TEST_F(AstarScanTest, AGateThatClosesSendsTheEnemyRoundTheOtherWay) {
    room.Only({"Enemy"});
    room.world.Frames(1);
    Dusklore::Enemy& enemy = room.GetEnemy();
    enemy.ParticleCollide({-2.5f, 2.3f});
    room.Seconds(0.3f);
    // The way over the wall shuts; the next rescan sees it.
    SceneObject& gate = room.Scene().CreateObject("Gate");
    // The gate covers y 1.5 to 3, from the top of the middle wall to the edge of the room, leaving
    // only the way below.
    gate.GetTransform().SetPosition({0, 2.25f});
    gate.AddComponent<BoxCollider2D>()->size = {0.5f, 1.5f};
    // Starts above anything in the room, so an enemy that never crosses the middle fails the check
    // at the end.
    float lowest = 10;
    // Gives up after 15 s, 750 frames, so a chase that never ends fails instead of hanging.
    for (int i = 0; i < 15 * 50 && enemy.InChase(); ++i) {
        room.world.Frames(1);
        const Vector2 p = room.At("Enemy");
        if (std::fabs(p.x) < 0.45f) lowest = std::min(lowest, p.y);
    }
    EXPECT_FALSE(enemy.InChase());
    // Below -1.5 while near the middle means the enemy passed under the wall, not over it.
    EXPECT_LT(lowest, -CreatureRoom::kWallTop);
    EXPECT_LE(Vector2::Distance(room.At("Enemy"), {-2.5f, 2.3f}), 0.21f);
}

}  // namespace

namespace {

TEST(AstarScanWithoutGraphs, LogsNoGraphsAndThePlayGoesOn) {
    CreatureRoom room;
    room.Only({});
    SceneObject& o = room.Scene().CreateObject("Bare");
    o.AddComponent<NavigationGraphHost>();
    o.AddComponent<Dusklore::AstarScan>();
    room.Seconds(2.1f);
    // The room's own host still has its graph and logs a count of 1, so lines with 0 come from the
    // bare one alone: two rescans in 2.1 s, while the warning below appears once.
    EXPECT_EQ(room.LogCount("num graphs: 0"), 2);
    EXPECT_EQ(
        room.LogCount("NavigationGraphHost \"Bare\": no graph; agents on this stage stand still"),
        1);
}

}  // namespace
