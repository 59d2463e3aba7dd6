#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "hazards/Chains.h"
#include "hazards/IntermittantWindPocket.h"
#include "mechanisms/Oscillate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/AreaEffector2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/DistanceJoint2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/Player.h"

using namespace platform;
using Dusklore::Chains;
using Dusklore::IntermittantWindPocket;
using Dusklore::Player;

namespace {

// The fixture: a wind stream east of the player, two wind pockets to the south, a chain
// hanging from a swinging anchor to the north-west and a boulder to the west.
class WindChainsTest : public ::testing::Test {
  protected:
    WindChainsTest() { EXPECT_EQ(stage.LoadError(), ""); }

    Player& ThePlayer() { return stage.Get<Player>("Player"); }
    template <typename F>
    void WalkUntil(const std::string& key, F done, int limit = 400) {
        stage.Key(key, true);
        for (int i = 0; i < limit && !done(); ++i) stage.Frames(1);
        stage.Key(key, false);
    }
    // A body with a circle that stands in for a creature, waiting far off.
    SceneObject& Creature() {
        SceneObject& o = stage.GetScene().CreateObject("Creature");
        o.GetTransform().SetPosition({0, 6});
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>()->radius = 0.15f;
        return o;
    }

    testkit::SceneDriver stage{"Wind", "WindAndChains.json"};
};

TEST_F(WindChainsTest, StreamRoarsForThePlayerInsideAndMurmursOnceItLeaves) {
    AudioSource& wind = stage.Get<AudioSource>("WindStream");
    stage.Frames(1);
    EXPECT_FLOAT_EQ(wind.volume, 0.25f) << "the scene's own volume until the player comes";
    SceneObject& creature = Creature();
    stage.Frames(1);
    creature.GetTransform().SetPosition({3, 0.3f});
    stage.Frames(5);
    creature.GetTransform().SetPosition({0, 6});
    stage.Frames(5);
    EXPECT_FLOAT_EQ(wind.volume, 0.25f) << "a creature changes nothing";
    Player& player = ThePlayer();
    WalkUntil("D", [&] { return wind.volume == 1.0f; });
    EXPECT_FLOAT_EQ(wind.volume, 1.0f);
    EXPECT_LT(player.GetTransform().Position().x, 1.5f + 0.15f + 0.03f) << "loud at the entry";
    EXPECT_TRUE(wind.IsPlaying());
    WalkUntil(
        "A", [&] { return wind.volume != 1.0f; }, 600);
    EXPECT_FLOAT_EQ(wind.volume, 0.25f);
    EXPECT_LT(player.GetTransform().Position().x, 1.5f);
}

TEST_F(WindChainsTest, StreamPushesThePlayerAlongIt) {
    stage.Frames(1);
    Player& player = ThePlayer();
    WalkUntil("D", [&] { return player.GetTransform().Position().x > 1.8f; });
    // Standing still inside, the stream carries the player along it, and only along it.
    const Vector2 from = player.GetTransform().Position();
    const float y = from.y;
    stage.Seconds(3);
    EXPECT_GT(player.GetTransform().Position().x, from.x + 0.4f);
    EXPECT_NEAR(player.GetTransform().Position().y, y, 0.05f);
}

// What a pocket does in each frame: its phase and the three things it switches.
struct PocketFrame {
    double time;
    bool on;
    bool effector;
    bool emitting;
    float volume;
};

class WindPocketCycle : public WindChainsTest {
  protected:
    // Sets the pocket's cycle before its first frame, then records `seconds` of frames.
    std::vector<PocketFrame> Run(float offset, bool startOn, double seconds) {
        auto& pocket = stage.Get<IntermittantWindPocket>("WindPocket");
        pocket.onDuration = 1;
        pocket.offDuration = 1;
        pocket.offset = offset;
        pocket.isOn = startOn;
        std::vector<PocketFrame> frames;
        for (int i = 0; i < seconds * testkit::SceneDriver::kFps; ++i) {
            stage.Frames(1);
            if (i == 0) start = Time::GameTime();
            frames.push_back({Time::GameTime() - start, pocket.isOn, pocket.effector2D->Enabled(),
                              pocket.airpocketVisual->emissionEnabled, pocket.audioSource->volume});
        }
        return frames;
    }
    // Game times (from the first frame) at which the phase changed.
    static std::vector<double> Switches(const std::vector<PocketFrame>& frames) {
        std::vector<double> at;
        for (std::size_t i = 1; i < frames.size(); ++i) {
            if (frames[i].on != frames[i - 1].on) at.push_back(frames[i].time);
        }
        return at;
    }
    double start = 0;
};

TEST_F(WindPocketCycle, InitialValuesGiveJustOverASecondEachWayAndSwitchAllThree) {
    const auto frames = Run(0, true, 4.5);
    const auto at = Switches(frames);
    ASSERT_EQ(at.size(), 4u);
    // Each phase ends in the first frame after its second, and the next counts from there.
    const double frame = 1.0 / testkit::SceneDriver::kFps;
    double previous = 0;
    for (double t : at) {
        EXPECT_GT(t - previous, 1.0);
        EXPECT_LE(t - previous, 1.0 + frame + 1e-6);
        previous = t;
    }
    for (const PocketFrame& f : frames) {
        EXPECT_EQ(f.effector, f.on) << "at " << f.time;
        EXPECT_EQ(f.emitting, f.on) << "at " << f.time;
    }
    // The sound fades up over 0.2 s from the scene's silence, and down again at the switch.
    EXPECT_NEAR(frames[5].volume, 0.5f + 0.1f, 0.11f);
    EXPECT_FLOAT_EQ(frames[12].volume, 1.0f);
    const std::size_t off = static_cast<std::size_t>(std::lround(at[0] / frame));
    EXPECT_LT(frames[off + 2].volume, 1.0f);
    EXPECT_GT(frames[off + 2].volume, 0.0f);
    EXPECT_FLOAT_EQ(frames[off + 12].volume, 0.0f);
}

TEST_F(WindPocketCycle, OffsetLengthensTheFirstPhaseAndTheFlagPicksIt) {
    const auto shifted = Switches(Run(0.5f, true, 2.5));
    ASSERT_FALSE(shifted.empty());
    EXPECT_GT(shifted[0], 1.5);
    EXPECT_LE(shifted[0], 1.52 + 1e-6);
}

TEST_F(WindPocketCycle, StartsOffWhenTheSceneSaysSo) {
    const auto frames = Run(0, false, 1.5);
    EXPECT_FALSE(frames.front().on);
    EXPECT_FALSE(frames.front().effector);
    EXPECT_FALSE(frames.front().emitting);
    EXPECT_FLOAT_EQ(frames.front().volume, 0.0f);
    EXPECT_TRUE(frames.back().on);
}

TEST_F(WindPocketCycle, HoldsItsPhaseWhileTheGameIsPaused) {
    auto& pocket = stage.Get<IntermittantWindPocket>("WindPocket");
    Run(0, true, 0.5);
    Time::SetTimeScale(0);
    stage.Seconds(5);
    EXPECT_TRUE(pocket.isOn);
    EXPECT_TRUE(pocket.effector2D->Enabled());
    Time::SetTimeScale(1);
    // Half a second of the phase was used before the pause.
    stage.Seconds(0.45);
    EXPECT_TRUE(pocket.isOn);
    stage.Seconds(0.1);
    EXPECT_FALSE(pocket.isOn);
}

TEST_F(WindChainsTest, PocketPushesThePlayerOnlyWhileOn) {
    auto& pocket = stage.Get<IntermittantWindPocket>("WindPocket");
    Player& player = ThePlayer();
    stage.Frames(1);
    player.GetTransform().SetPosition({-0.5f, -2.5f});
    // Through one whole on phase and into the off phase.
    while (pocket.isOn) stage.Frames(1);
    const float pushed = player.GetTransform().Position().x;
    EXPECT_GT(pushed, -0.3f);
    stage.Seconds(1);
    EXPECT_NEAR(player.GetTransform().Position().x, pushed, 0.05f);
}

// Frames in which the chain rattled and in which it was stretched taut.
struct ChainRun {
    int rattles = 0;
    int tautFrames = 0;
};

class ChainTest : public WindChainsTest {
  protected:
    ChainTest() {
        stage.Frames(1);
        sound = &stage.Get<AudioSource>("Chain/Weight");
        joint = &stage.Get<DistanceJoint2D>("Chain/Weight");
        weight = &stage.Get<Rigidbody2D>("Chain/Weight");
    }
    float Stretch() const {
        return Vector2::Distance(joint->connectedBody->Position(), weight->Position());
    }
    // Rattles are one-shots begun; each lasts longer than a frame.
    ChainRun Frames(int n, const std::function<void()>& each = {}) {
        ChainRun run;
        for (int i = 0; i < n; ++i) {
            if (each) each();
            const std::size_t before = sound->OneShotVolumeScales().size();
            stage.Frames(1);
            if (sound->OneShotVolumeScales().size() > before) ++run.rattles;
            if (Stretch() > joint->distance - 0.02f) ++run.tautFrames;
        }
        return run;
    }
    AudioSource* sound = nullptr;
    DistanceJoint2D* joint = nullptr;
    Rigidbody2D* weight = nullptr;
};

TEST_F(ChainTest, RattlesOncePerTighteningNotPerFrame) {
    // The anchor held still: the weight is flung out, held out, let in and flung out again.
    stage.Get<Dusklore::Oscillate>("Chain/Anchor").SetEnabled(false);
    const Vector2 out = (weight->Position() - joint->connectedBody->Position()).Normalized();
    EXPECT_EQ(Frames(20).rattles, 0) << "slack at rest";
    const ChainRun flung = Frames(40, [&] { weight->SetVelocity(out * 3); });
    EXPECT_EQ(flung.rattles, 1);
    EXPECT_GT(flung.tautFrames, 20) << "held at full length it stays silent";
    // Back in to under three quarters of its length, then out again: one more.
    Frames(40, [&] { weight->SetVelocity(out * -1); });
    ASSERT_LT(Stretch(), 0.75f * joint->distance);
    EXPECT_EQ(Frames(40, [&] { weight->SetVelocity(out * 3); }).rattles, 1);
}

TEST_F(ChainTest, ArmedAgainOnlyBelowThreeQuartersOfItsLength) {
    stage.Get<Dusklore::Oscillate>("Chain/Anchor").SetEnabled(false);
    const Vector2 out = (weight->Position() - joint->connectedBody->Position()).Normalized();
    const Vector2 anchor = joint->connectedBody->Position();
    Frames(30, [&] { weight->SetVelocity(out * 3); });
    EXPECT_FALSE(stage.Get<Chains>("Chain/Weight").CanPlaySound());
    // Eased in to 80% of its length and out again: still spent.
    weight->SetVelocity({});
    weight->GetTransform().SetPosition(anchor + out * (0.8f * joint->distance));
    EXPECT_EQ(Frames(30, [&] { weight->SetVelocity(out * 3); }).rattles, 0);
    weight->SetVelocity({});
    weight->GetTransform().SetPosition(anchor + out * (0.7f * joint->distance));
    EXPECT_EQ(Frames(30, [&] { weight->SetVelocity(out * 3); }).rattles, 1);
}

TEST_F(ChainTest, SwingingAnchorRattlesItOnEachSwing) {
    const ChainRun run = Frames(static_cast<int>(12 * testkit::SceneDriver::kFps));
    EXPECT_GE(run.rattles, 4);
    EXPECT_LT(run.rattles, run.tautFrames);
}

TEST_F(WindChainsTest, BoulderKnockedByThePlayerThudsAndEchoes) {
    stage.Frames(1);
    AudioSource& thud = stage.Get<AudioSource>("Boulder");
    WalkUntil("A", [&] { return thud.IsPlaying(); });
    EXPECT_TRUE(thud.IsPlaying());
    EXPECT_GT(stage.Get<ParticleSystem>("Boulder/Echo").ParticleCount(), 0);
}

}  // namespace
