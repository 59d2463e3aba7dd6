/*
 * Puts a friend into a small room and checks whom it follows, how it dies and when its rescue
 * earns a badge. A test runs one frame to wake the friend, then moves objects or calls it
 * directly. The outcome is read from the destination setter, the child objects, the particle
 * systems and the log. The designated-mode and static-figure tests build their own room, because
 * they need some state set before that first frame.
 */
#include <gtest/gtest.h>

#include <string>

#include "CreatureRoom.h"
#include "SavedStage.h"
#include "creatures/FriendStatic.h"
#include "platform/navigation/DestinationSetter.h"
#include "platform/physics/Collider2D.h"
#include "progress/Achievement.h"

using namespace platform;
using creaturetest::CreatureRoom;
using Dusklore::Friend;

namespace {

class FriendTest : public ::testing::Test {
  protected:
    void Wake(std::initializer_list<const char*> keep = {"Friend"}) {
        room.Only(keep);
        room.world.Frames(1);
        buddy = &room.GetFriend();
        setter = buddy->GetComponent<DestinationSetter>();
    }
    // Sets the player down beside the friend, touching it.
    void PlayerTouchesFriend() {
        // Placed 0.25 to the side, not on the same spot; the short run then gives the physics
        // frames in which to report the touch.
        room.Find("Player").GetTransform().SetPosition(room.At("Friend") + Vector2{0.25f, 0});
        room.Seconds(0.1f);
    }
    SceneObject* Target() const { return setter->target; }

    CreatureRoom room;
    // Null until Wake has run, so each test of this fixture calls it first.
    Friend* buddy = nullptr;
    DestinationSetter* setter = nullptr;
};

TEST_F(FriendTest, FollowsTheLatestEchoUntilItTouchesThePlayerThenThePlayer) {
    Wake();
    EXPECT_FALSE(buddy->GetComponent<Dusklore::EchoLocatorManager>()->CanEmit);
    EXPECT_EQ(Target(), nullptr);
    // Both echoes carry the same origin and differ only in the side they arrive from, so the
    // switch from Echo1 to Echo2 cannot be due to a new origin.
    room.Echo(room.At("Friend") + Vector2{0.6f, 0}, {0, 0});
    room.Seconds(0.2f);
    ASSERT_NE(Target(), nullptr);
    EXPECT_EQ(Target()->Name(), "Echo1");
    room.Echo(room.At("Friend") + Vector2{-0.6f, 0}, {0, 0});
    room.Seconds(0.4f);
    EXPECT_EQ(Target()->Name(), "Echo2");

    PlayerTouchesFriend();
    EXPECT_EQ(Target(), &room.Find("Player"));
    EXPECT_EQ(buddy->FoundPlayer(), &room.GetPlayer());
    // Echoes no longer lead it.
    room.Echo(room.At("Friend") + Vector2{0, -0.6f}, {0, 0});
    // As long as the first echo needed to take hold, so an unchanged target means the echo was
    // ignored, not that it is still on its way.
    room.Seconds(0.2f);
    EXPECT_EQ(Target(), &room.Find("Player"));

    // It follows the player across the room, round the wall.
    room.Find("Player").GetTransform().SetPosition({2.5f, -2.5f});
    room.Seconds(18);
    EXPECT_LT(Vector2::Distance(room.At("Friend"), {2.5f, -2.5f}), 0.6f);
}

TEST_F(FriendTest, DiesToAnEnemyThatThenLeavesItsBodyAlone) {
    Wake({"Friend", "Enemy"});
    Dusklore::Enemy& enemy = room.GetEnemy();
    enemy.ParticleCollide(room.At("Friend"));
    // At most 750 frames. The loop stops on the frame of the death, so the meal checked below has
    // only just begun.
    for (int i = 0; i < 15 * 50 && buddy->IsAlive(); ++i) room.world.Frames(1);
    ASSERT_FALSE(buddy->IsAlive());
    EXPECT_FALSE(room.Find("Friend/Body").ActiveSelf());
    EXPECT_FALSE(buddy->GetComponent<PathAgent>()->canMove);
    EXPECT_TRUE(room.Find("Friend/Echoes/Death").GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_TRUE(enemy.IsEating());
    // Waits out the meal. The next echo is shifted by 0.01 because an enemy ignores an origin
    // where its marker already stands.
    room.Seconds(1.2f);
    ASSERT_FALSE(enemy.IsEating());
    // Its collider stays; a new chase into it eats nothing.
    enemy.ParticleCollide(room.At("Friend") + Vector2{0.01f, 0});
    room.Seconds(3);
    EXPECT_FALSE(enemy.IsEating());
    EXPECT_EQ(CreatureRoom::OneShots(enemy.biteSound), 0);
}

TEST_F(FriendTest, RescuedAtTheExitAfterFindingThePlayerEarnsTheFriendBadge) {
    Wake();
    PlayerTouchesFriend();
    ASSERT_NE(buddy->FoundPlayer(), nullptr);
    room.Find("Friend").GetTransform().SetPosition(room.At("Exit"));
    room.Seconds(0.1f);
    EXPECT_FALSE(buddy->GetComponent<Collider2D>()->Enabled());
    EXPECT_FALSE(room.Find("Friend/Body").ActiveSelf());
    EXPECT_TRUE(room.Find("Friend/Echoes/Win").GetComponent<ParticleSystem>()->IsPlaying());
    EXPECT_EQ(room.LogCount("success Friend True"), 1);
    // The badge reaches the save file with the next reload, here the player's death.
    room.GetPlayer().Die();
    const Dusklore::StageData saved = testkit::SavedStage(6);
    // Starts false, so a save that lacks this badge fails the test too.
    bool friendEarned = false;
    for (const Dusklore::Achievement& a : *saved.achievements)
        if (a.kind == Dusklore::Achievement::KIND::Friend) friendEarned = a.completed;
    EXPECT_TRUE(friendEarned);
}

TEST_F(FriendTest, RescuedWithoutHavingFoundThePlayerShowsItsWinEchoButEarnsNothing) {
    Wake();
    room.Find("Friend").GetTransform().SetPosition(room.At("Exit"));
    room.Seconds(0.1f);
    EXPECT_TRUE(room.Find("Friend/Echoes/Win").GetComponent<ParticleSystem>()->IsPlaying());
    // Neither form of the line may appear: without a found player the badge is not even reported
    // as failed.
    EXPECT_EQ(room.LogCount("success Friend True"), 0);
    EXPECT_EQ(room.LogCount("success Friend False"), 0);
}

TEST_F(FriendTest, ADeadFriendIsNotRescuedAndDiesAgainWhenKilledAgain) {
    Wake();
    auto* death = room.Find("Friend/Echoes/Death").GetComponent<ParticleSystem>();
    buddy->Die();
    // Long enough for the first death echo to end, so that playing again can only come from the
    // second Die.
    room.Seconds(3);
    EXPECT_FALSE(death->IsPlaying());
    buddy->Die();
    EXPECT_TRUE(death->IsPlaying());
    // Called directly, without the exit. A rescue switches the collider off, so finding it still
    // on shows that the call did nothing.
    buddy->Win();
    EXPECT_TRUE(buddy->GetComponent<Collider2D>()->Enabled());
    EXPECT_FALSE(room.Find("Friend/Echoes/Win").GetComponent<ParticleSystem>()->IsPlaying());
}

// Designated mode: bound from the start to what its destination setter targets.
struct DesignatedCase {
    const char* what;
    const char* target;
    // Ends in whether the player is null, so the bound case expects False.
    const char* line;
    bool bound;
};
class DesignatedFriend : public ::testing::TestWithParam<DesignatedCase> {};

TEST_P(DesignatedFriend, LogsWhetherItsTargetIsThePlayer) {
    CreatureRoom room;
    room.Only({"Friend"});
    Friend& buddy = room.GetFriend();
    // Both are set before the first frame, so the friend wakes with them.
    buddy.designatedTarget = true;
    buddy.GetComponent<DestinationSetter>()->target = &room.Find(GetParam().target);
    room.world.Frames(1);
    EXPECT_EQ(room.LogCount(GetParam().line), 1);
    EXPECT_EQ(buddy.FoundPlayer() != nullptr, GetParam().bound);
    // Echoes never redirect it.
    buddy.SetTarget(&room.Find("Level/Top"));
    EXPECT_EQ(buddy.GetComponent<DestinationSetter>()->target, &room.Find(GetParam().target));
}

INSTANTIATE_TEST_SUITE_P(
    Targets, DesignatedFriend,
    ::testing::Values(DesignatedCase{"ThePlayer", "Player", "player nullFalse", true},
                      DesignatedCase{"SomethingElse", "Exit", "player nullTrue", false}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(FriendStatic, StaysLitFourSecondsAfterTheLastCall) {
    CreatureRoom room;
    SceneObject& o = room.Scene().CreateObject("Figure");
    auto* glow = o.AddComponent<ParticleSystem>();
    glow->playOnAwake = false;
    glow->StopAndClear();
    auto* figure = o.AddComponent<Dusklore::FriendStatic>();
    room.world.Frames(1);
    // Even a null target lights the glow: the call itself counts, not what it passes.
    figure->SetTarget(nullptr);
    EXPECT_TRUE(glow->IsEmitting());
    room.Seconds(2);
    // Moves the end from 4 s to 6 s after the first call: still lit at 5.9 s, dark at 6.1 s.
    figure->SetTarget(nullptr);
    room.Seconds(3.9f);
    EXPECT_TRUE(glow->IsEmitting());
    room.Seconds(0.2f);
    EXPECT_FALSE(glow->IsEmitting());
}

}  // namespace
