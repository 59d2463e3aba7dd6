#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "SceneDriver.h"
#include "hazards/KillZone.h"
#include "platform/audio/AudioSource.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/EchoLocatorManager.h"
#include "player/Player.h"
#include "shared/ILiveable.h"

using namespace platform;
using Dusklore::Player;

namespace {

constexpr char kKilling[] = "Killing Player";

// A friend as far as a kill zone can tell: it dies once and says so.
struct FriendStandIn : Component, Dusklore::ILiveable {
    bool IsAlive() override { return alive; }
    void Die() override {
        alive = false;
        ++deaths;
    }
    void Win() override {}
    bool alive = true;
    int deaths = 0;
};

// The fixture: the player between a pit (west), a swinging saw (north) and two overlapping
// pools (east), walking by the keys at full speed.
class KillZoneTest : public ::testing::Test {
  protected:
    KillZoneTest() { EXPECT_EQ(stage.LoadError(), ""); }

    Player& ThePlayer() { return stage.Get<Player>("Player"); }
    AudioSource& Sound(const std::string& path) { return stage.Get<AudioSource>(path); }
    // Holds `key` until `done` or `limit` frames; the frames it took.
    template <typename F>
    int WalkUntil(const std::string& key, F done, int limit = 400) {
        stage.Key(key, true);
        int frames = 0;
        while (!done() && frames < limit) {
            stage.Frames(1);
            ++frames;
        }
        stage.Key(key, false);
        return frames;
    }
    bool Killed() { return stage.LogCount(kKilling) > 0; }
    // A body with a circle that stands in for a friend, waiting south of the pit.
    FriendStandIn& Friend() {
        SceneObject& o = stage.GetScene().CreateObject("Friend");
        o.GetTransform().SetPosition({-2, -3});
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>()->radius = 0.15f;
        return *o.AddComponent<FriendStandIn>();
    }

    testkit::SceneDriver stage{"KillZones", "KillZonesAndWater.json"};
};

TEST_F(KillZoneTest, PlayerWalkingIntoThePitDiesWithTheFallThenTheBlood) {
    stage.Frames(1);
    const float fall = Sound("Pit/Fall").ClipLength();
    ASSERT_GT(fall, 0.1f);
    WalkUntil("A", [&] { return Killed(); });
    ASSERT_TRUE(Killed()) << "the walk never reached the pit";
    EXPECT_EQ(stage.LogCount(kKilling), 1);
    EXPECT_FALSE(ThePlayer().IsAlive());
    // The player's own death: its echo and no more footsteps.
    EXPECT_GT(stage.Get<ParticleSystem>("Player/Echoes/Death").ParticleCount(), 0);
    EXPECT_FALSE(ThePlayer().echoLocatorManager->CanEmit);
    EXPECT_EQ(Sound("Pit/Fall").OneShotVolumeScales().size(), 1u);
    EXPECT_FALSE(Sound("Pit/Blood").IsPlaying());
    // The blood follows half the fall's length later, in game time, and comes once.
    stage.Seconds(fall * 0.5 - 0.04);
    EXPECT_FALSE(Sound("Pit/Blood").IsPlaying());
    stage.Seconds(0.08);
    EXPECT_EQ(Sound("Pit/Blood").OneShotVolumeScales().size(), 1u);
    // Lying inside, the dead player is not killed again (its collider is off anyway).
    stage.Seconds(1);
    EXPECT_EQ(stage.LogCount(kKilling), 1);
    // The stage reloads behind the black cover: a fresh, living player.
    stage.Seconds(5.5);
    EXPECT_TRUE(ThePlayer().IsAlive());
    EXPECT_EQ(stage.LogCount(kKilling), 1);
}

TEST_F(KillZoneTest, InvinciblePlayerIsTriedEveryStepButOnlyEntrySounds) {
    stage.Frames(1);
    ThePlayer().isInvincible = true;
    WalkUntil("A", [&] { return Killed(); });
    ASSERT_TRUE(Killed());
    EXPECT_TRUE(ThePlayer().IsAlive());
    EXPECT_EQ(Sound("Pit/Fall").OneShotVolumeScales().size(), 1u);
    // Standing in the pit: one more line per physics step (one step a frame), no more sound.
    const int before = stage.LogCount(kKilling);
    stage.Frames(10);
    EXPECT_EQ(stage.LogCount(kKilling), before + 10);
    EXPECT_EQ(Sound("Pit/Fall").OneShotVolumeScales().size(), 1u);
    stage.Seconds(0.3);
    EXPECT_EQ(Sound("Pit/Blood").OneShotVolumeScales().size(), 1u);
}

struct FriendCase {
    const char* name;
    bool alive;
};

class FriendInPit : public KillZoneTest, public ::testing::WithParamInterface<FriendCase> {};

TEST_P(FriendInPit, EntryAlwaysKillsAndSoundsStayingKillsOnlyTheLiving) {
    stage.Frames(1);
    FriendStandIn& f = Friend();
    f.alive = GetParam().alive;
    stage.Frames(2);
    f.GetTransform().SetPosition({-2, 0.1f});
    stage.Frames(1);
    // Pushed in: the line, a death (dead or not), and the fall.
    EXPECT_EQ(stage.LogCount(kKilling), 1);
    EXPECT_EQ(f.deaths, 1);
    EXPECT_EQ(Sound("Pit/Fall").OneShotVolumeScales().size(), 1u);
    stage.Frames(20);
    EXPECT_EQ(stage.LogCount(kKilling), 1);
    EXPECT_EQ(f.deaths, 1);
    EXPECT_TRUE(Sound("Pit/Blood").IsPlaying());
    // The player, elsewhere, is untouched.
    EXPECT_TRUE(ThePlayer().IsAlive());
}

INSTANTIATE_TEST_SUITE_P(Friends, FriendInPit,
                         ::testing::Values(FriendCase{"Alive", true}, FriendCase{"Dead", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KillZoneTest, SawKillShowsItsBloodBurstBeforeTheCover) {
    stage.Frames(1);
    ParticleSystem& blood = stage.Get<ParticleSystem>("Saw/Blade/Blood");
    EXPECT_TRUE(Sound("Saw/Blade").IsPlaying()) << "the saw hums on its own";
    EXPECT_EQ(blood.ParticleCount(), 0);
    WalkUntil("W", [&] { return Killed(); });
    ASSERT_TRUE(Killed()) << "the saw never met the walker";
    EXPECT_FALSE(ThePlayer().IsAlive());
    EXPECT_GT(blood.ParticleCount(), 0);
    // The saw's own bite: a one-shot over its hum, the blood half a second later.
    EXPECT_EQ(Sound("Saw/Blade").OneShotVolumeScales().size(), 1u);
    stage.Seconds(Sound("Saw/Blade").ClipLength() * 0.5 + 0.04);
    EXPECT_TRUE(Sound("Saw/Blade/Blood").IsPlaying());
}

TEST_F(KillZoneTest, WaterSlowsAndSplashesUntilTheLastPoolIsLeft) {
    stage.Frames(1);
    Player& player = ThePlayer();
    Dusklore::EchoLocatorManager& steps = *player.echoLocatorManager;
    WalkUntil("D", [&] { return player.OnWater; });
    ASSERT_TRUE(player.OnWater);
    EXPECT_TRUE(steps.OnWater);
    stage.Key("D", true);
    stage.Frames(10);
    EXPECT_FLOAT_EQ(player.Speed(), Player::MAX_WATER_SPEED);
    EXPECT_EQ(steps.CurrentLocator(), steps.footstepLocators[2]);
    stage.Seconds(1);
    EXPECT_TRUE(Sound("Player/Sounds/Splash").IsPlaying());
    EXPECT_FALSE(Sound("Player/Sounds/Footstep").IsPlaying());
    // Out of the first pool into the second, which it overlaps: a step that leaves the first
    // may find the player dry, but the next step inside the second wets it again.
    const float firstPoolLeft = 3.5f + 0.15f;
    int dryFrames = 0;
    int longestDry = 0;
    WalkUntil("D", [&] {
        dryFrames = player.OnWater ? 0 : dryFrames + 1;
        longestDry = std::max(longestDry, dryFrames);
        return player.GetTransform().Position().x > firstPoolLeft + 0.2f;
    });
    EXPECT_LE(longestDry, 1);
    EXPECT_TRUE(player.OnWater);
    // Out of both: full speed and dry footsteps.
    const float secondPoolLeft = 5.2f + 0.15f;
    WalkUntil("D", [&] { return player.GetTransform().Position().x > secondPoolLeft + 0.05f; });
    EXPECT_FALSE(player.OnWater);
    EXPECT_FALSE(steps.OnWater);
    stage.Key("D", true);
    stage.Frames(3);
    EXPECT_FLOAT_EQ(player.Speed(), Player::MAX_SPEED);
}

TEST_F(KillZoneTest, CreaturesInWaterChangeNothing) {
    stage.Frames(1);
    FriendStandIn& f = Friend();
    stage.Frames(2);
    f.GetTransform().SetPosition({2.5f, 0.3f});
    stage.Frames(5);
    EXPECT_FALSE(ThePlayer().OnWater);
    EXPECT_TRUE(f.alive);
}

}  // namespace
