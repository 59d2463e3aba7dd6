#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "SceneDriver.h"
#include "mechanisms/Oscillate.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"

using namespace platform;

namespace {

// The fixture: three oscillators (defaults; (0, 2, 0) under a parent; a quarter-cycle ahead), a
// still one, a drip every 5 seconds after 2, and two random emitters (range 0 and range 1).
// At 40 frames a second the frames land on the quarter seconds.
class AmbienceTest : public ::testing::Test {
  protected:
    AmbienceTest() { EXPECT_EQ(stage.LoadError(), ""); }
    Vector2 Local(const std::string& path) {
        return stage.GetScene().Find(path)->GetTransform().LocalPosition();
    }
    // Runs to `seconds` of game time after the first frame (when the components start); frame
    // times add up in single precision, hence the slack.
    void RunTo(double seconds) {
        if (start < 0) {
            stage.Frames(1);
            start = Time::GameTime();
        }
        while (Time::GameTime() - start < seconds - 1e-4) stage.Frames(1);
    }
    double start = -1;
    testkit::SceneDriver stage{"Ambience", "Ambience.json", 40};
};

struct SwingCase {
    double at;
    float x;
};

class OscillateAtKnownTimes : public AmbienceTest,
                              public ::testing::WithParamInterface<SwingCase> {};

TEST_P(OscillateAtKnownTimes, DefaultsFollowTheSineOfElapsedSeconds) {
    RunTo(GetParam().at);
    EXPECT_NEAR(Local("Swing").x, GetParam().x, 1e-4f);
    EXPECT_NEAR(Local("Swing").y, 0.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(Quarters, OscillateAtKnownTimes,
                         ::testing::Values(SwingCase{0, 0}, SwingCase{0.25, 1}, SwingCase{0.5, 0},
                                           SwingCase{0.75, -1}, SwingCase{1.0, 0}));

TEST_F(AmbienceTest, LongerMovementSwingsSlowerAboutTheParent) {
    // |movement| 2 at speed 1: a two-second cycle, between -2 and 2, about the track's origin.
    RunTo(0.5);
    EXPECT_NEAR(Local("Track/Lift").y, 2.0f, 1e-4f);
    EXPECT_NEAR(stage.GetScene().Find("Track/Lift")->GetTransform().Position().x, 3.0f, 1e-5f);
    RunTo(1.5);
    EXPECT_NEAR(Local("Track/Lift").y, -2.0f, 1e-4f);
    // A quarter-cycle offset starts at +movement; no movement stays at the origin.
    EXPECT_NEAR(Local("Track/Ahead").x, std::sin(6.2831855f * 1.75f), 1e-4f);
    EXPECT_EQ(Local("Track/Still"), (Vector2{0, 0}));
}

TEST_F(AmbienceTest, QuarterOffsetStartsAtFullSwing) {
    RunTo(0);
    EXPECT_NEAR(Local("Track/Ahead").x, 1.0f, 1e-5f);
}

TEST_F(AmbienceTest, PausedOscillatorFreezesAndCarriesOn) {
    RunTo(0.1);
    const float x = Local("Swing").x;
    Time::SetTimeScale(0);
    stage.Seconds(2);
    EXPECT_EQ(Local("Swing").x, x);
    Time::SetTimeScale(1);
    RunTo(0.25);
    EXPECT_NEAR(Local("Swing").x, 1.0f, 1e-4f);
}

TEST_F(AmbienceTest, DripsFirstAfterSevenSecondsThenAboutEveryFive) {
    AudioSource& drip = stage.Get<AudioSource>("Drips");
    ParticleSystem& splash = stage.Get<ParticleSystem>("Drips");
    // Times (from the start) of the frames in which a drip began: sound and burst together.
    std::vector<double> drips;
    RunTo(0);
    const double frame = 1.0 / 40;
    while (Time::GameTime() - start < 20) {
        const std::size_t sounding = drip.OneShotVolumeScales().size();
        const int particles = splash.ParticleCount();
        stage.Frames(1);
        const bool sounded = drip.OneShotVolumeScales().size() > sounding;
        EXPECT_EQ(sounded, splash.ParticleCount() > particles) << Time::GameTime() - start;
        if (sounded) drips.push_back(Time::GameTime() - start);
    }
    ASSERT_EQ(drips.size(), 3u);
    // The first frame after offset + interval, then the first frame after each interval
    // counted from the last drip's frame (frame times are single precision: a little slack).
    EXPECT_GT(drips[0], 7.0 - 1e-4);
    EXPECT_LT(drips[0], 7.0 + frame + 1e-4);
    for (std::size_t i = 1; i < drips.size(); ++i) {
        EXPECT_GT(drips[i] - drips[i - 1], 5.0 - 1e-4);
        EXPECT_LT(drips[i] - drips[i - 1], 5.0 + frame + 1e-4);
    }
}

TEST_F(AmbienceTest, PausedStagePlaysNoAmbience) {
    RunTo(6.5);
    Time::SetTimeScale(0);
    stage.Seconds(5);
    EXPECT_FALSE(stage.Get<AudioSource>("Drips").IsPlaying());
    EXPECT_EQ(stage.Get<ParticleSystem>("Sparks").ParticleCount(), 6 * 6);
}

TEST_F(AmbienceTest, RandomBurstsLandAtTheCentreOrWithinTheirRange) {
    ParticleSystem& sparks = stage.Get<ParticleSystem>("Sparks");
    ParticleSystem& flies = stage.Get<ParticleSystem>("Fireflies");
    RunTo(0.975);
    EXPECT_EQ(sparks.ParticleCount(), 0);
    RunTo(1.05);
    ASSERT_EQ(sparks.ParticleCount(), 6);
    ASSERT_EQ(flies.ParticleCount(), 5);
    RunTo(3.1);
    ASSERT_EQ(sparks.ParticleCount(), 18);
    const Vector2 centre = sparks.GetTransform().Position();
    for (std::size_t i = 0; i < 18; ++i)
        EXPECT_LT(Vector2::Distance(sparks.WorldPosition(i), centre), 1e-5f);
    // A burst shares one spot; the spots differ from burst to burst and stay in the disc.
    const Vector2 middle = flies.GetTransform().Position();
    for (std::size_t i = 0; i < 15; ++i) {
        EXPECT_LE(Vector2::Distance(flies.WorldPosition(i), middle), 1.0f + 1e-5f);
        EXPECT_EQ(flies.WorldPosition(i), flies.WorldPosition(i - i % 5));
    }
    EXPECT_NE(flies.WorldPosition(0), flies.WorldPosition(5));
}

TEST(RandomDisc, PointsAreUniformOverTheDiscArea) {
    Random::Reseed(7);
    constexpr int kDraws = 20000;
    int inner = 0;
    double sumX = 0;
    for (int i = 0; i < kDraws; ++i) {
        const Vector2 p = Random::InsideUnitCircle();
        ASSERT_LE(p.Magnitude(), 1.0f + 1e-6f);
        // The inner disc of radius 0.5 holds a quarter of the area.
        if (p.Magnitude() < 0.5f) ++inner;
        sumX += p.x;
    }
    EXPECT_NEAR(inner / static_cast<double>(kDraws), 0.25, 0.015);
    EXPECT_NEAR(sumX / kDraws, 0.0, 0.02);
    // The same seed, the same points.
    Random::Reseed(7);
    const Vector2 first = Random::InsideUnitCircle();
    Random::Reseed(7);
    EXPECT_EQ(Random::InsideUnitCircle(), first);
}

}  // namespace
