#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CreatureRoom.h"
#include "platform/physics/Collider2D.h"

using namespace platform;
using creaturetest::CreatureRoom;
using Dusklore::Egg;

namespace {

class EggTest : public ::testing::Test {
  protected:
    // `delay` is set before the egg wakes, as a scene sets it.
    void Wake(float delay = 0) {
        room.Only({"Egg"});
        egg = &room.GetEgg();
        egg->delay = delay;
        room.world.Frames(1);
        start = Now();
    }
    static float Now() { return static_cast<float>(Time::GameTime()); }
    // Runs `seconds`, noting the time of every beat.
    void Run(float seconds) {
        for (int i = 0; i < std::lround(seconds * CreatureRoom::kFps); ++i) {
            const float before = egg->LastBeat();
            room.world.Frames(1);
            if (egg->LastBeat() != before) beats.push_back(egg->LastBeat() - start);
        }
    }
    // Runs until `n` beats have come (at most a minute).
    void RunUntilBeats(std::size_t n) {
        for (int i = 0; i < 3000 && beats.size() < n; ++i) Run(kFrameSeconds);
    }
    static constexpr float kFrameSeconds = 1.0f / CreatureRoom::kFps;
    // The gaps between beats from `from` on.
    std::vector<float> Gaps(std::size_t from) const {
        std::vector<float> gaps;
        for (std::size_t i = from + 1; i < beats.size(); ++i)
            gaps.push_back(beats[i] - beats[i - 1]);
        return gaps;
    }

    CreatureRoom room;
    Egg* egg = nullptr;
    float start = 0;
    std::vector<float> beats;
};

// One frame past the period: a beat comes on the first frame after it has passed.
constexpr float kFrame = 1.0f / CreatureRoom::kFps;

TEST_F(EggTest, BeatsEveryFiveSecondsUntilHit) {
    Wake();
    Run(16);
    ASSERT_EQ(beats.size(), 3u);
    EXPECT_NEAR(beats[0], 5 + kFrame, 0.5f * kFrame);
    for (float gap : Gaps(0)) EXPECT_NEAR(gap, 5 + kFrame, 0.5f * kFrame);
    EXPECT_EQ(CreatureRoom::OneShots(egg->heartbeatSound), 0);
}

TEST_F(EggTest, AHeadStartBringsTheFirstBeatForward) {
    Wake(4.5f);
    Run(1);
    ASSERT_EQ(beats.size(), 1u);
    EXPECT_NEAR(beats[0], 0.5f + kFrame, 0.5f * kFrame);
}

TEST_F(EggTest, EachCountedHitShortensThePeriod) {
    // Each hit comes in the frame after a beat, so the new period counts from that beat.
    Wake();
    RunUntilBeats(1);
    egg->ParticleCollide({1, 1});
    EXPECT_EQ(egg->CountedHits(), 1);
    EXPECT_FLOAT_EQ(egg->Interval(), 2);
    RunUntilBeats(3);
    egg->ParticleCollide({1, 1});
    EXPECT_FLOAT_EQ(egg->Interval(), 1);
    RunUntilBeats(6);
    egg->ParticleCollide({1, 1});
    EXPECT_FLOAT_EQ(egg->Interval(), 0.5f);
    RunUntilBeats(10);
    // After the first beat: two gaps of 2 s, three of 1 s, four of 0.5 s.
    const std::vector<float> gaps = Gaps(0);
    const std::vector<float> expected = {2, 2, 1, 1, 1, 0.5f, 0.5f, 0.5f, 0.5f};
    ASSERT_GE(gaps.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_NEAR(gaps[i], expected[i] + kFrame, 0.5f * kFrame) << "gap " << i;
}

// Whether a hit counts, by when it comes: `first` seconds after the start, then a second hit
// `second` seconds after the first.
struct HitCase {
    const char* what;
    float first;
    float second;
    int counted;
};
class EggCoolDown : public EggTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(EggCoolDown, CountsAtMostOneHitPerPeriod) {
    Wake();
    Run(GetParam().first);
    egg->ParticleCollide({1, 1});
    Run(GetParam().second);
    egg->ParticleCollide({1, 1});
    EXPECT_EQ(egg->CountedHits(), GetParam().counted);
}

INSTANTIATE_TEST_SUITE_P(Hits, EggCoolDown,
                         ::testing::Values(
                             // In the stage's first second neither counts.
                             HitCase{"DuringTheFirstSecond", 0.5f, 0.4f, 0},
                             HitCase{"HalfASecondApart", 1.1f, 0.5f, 1},
                             HitCase{"JustUnderTheCoolDownApart", 1.1f, 0.98f, 1},
                             HitCase{"JustOverTheCoolDownApart", 1.1f, 1.02f, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST_F(EggTest, TheFourthCountedHitHatchesItAndSendsTheHatchlingsToTheEchoBefore) {
    Wake();
    auto* hatchling0 = room.Find("Egg/Hatchlings/Hatchling0").GetComponent<Dusklore::Enemy>();
    auto* hatchling1 = room.Find("Egg/Hatchlings/Hatchling1").GetComponent<Dusklore::Enemy>();
    EXPECT_FALSE(hatchling0->Object().ActiveSelf());
    EXPECT_FALSE(room.Find("Egg/Explosion").ActiveSelf());
    const std::vector<Vector2> origins = {{-3, -2}, {-3, 2}, {-2, 2.5f}, {-1, -2.5f}};
    for (Vector2 origin : origins) {
        Run(1.1f);
        egg->ParticleCollide(origin);
    }
    EXPECT_TRUE(egg->HasExploded());
    EXPECT_FALSE(egg->GetComponent<Collider2D>()->Enabled());
    EXPECT_TRUE(room.Find("Egg/Explosion").ActiveSelf());
    EXPECT_EQ(CreatureRoom::OneShots(egg->explodeSound), 1);
    for (Dusklore::Enemy* h : {hatchling0, hatchling1}) {
        EXPECT_TRUE(h->Object().ActiveInHierarchy());
        EXPECT_TRUE(h->InChase());
        EXPECT_EQ(h->target->GetTransform().Position(), origins[2]);
        EXPECT_EQ(h->GetComponent<PathAgent>()->Destination(), origins[2]);
    }
    // Hatched for good: no beat, no count, and the hatchlings run on.
    const float lastBeat = egg->LastBeat();
    const Vector2 from = hatchling0->Object().GetTransform().Position();
    egg->ParticleCollide({3, 3});
    Run(3);
    EXPECT_EQ(egg->LastBeat(), lastBeat);
    EXPECT_EQ(egg->CountedHits(), 4);
    EXPECT_GT(Vector2::Distance(hatchling0->Object().GetTransform().Position(), from), 1.0f);
}

}  // namespace

namespace {

TEST_F(EggTest, AHatchlingInDesignatedModeIgnoresTheEggsEcho) {
    Wake();
    auto* designated = room.Find("Egg/Hatchlings/Hatchling0").GetComponent<Dusklore::Enemy>();
    auto* ordinary = room.Find("Egg/Hatchlings/Hatchling1").GetComponent<Dusklore::Enemy>();
    SceneObject& prey = room.Scene().CreateObject("Prey");
    prey.GetTransform().SetPosition({3, 2.5f});
    designated->designatedTarget = true;
    designated->target = &prey;
    for (Vector2 origin : {Vector2{-3, -2}, Vector2{-3, 2}, Vector2{-2, 2.5f}, Vector2{-1, -2}}) {
        Run(1.1f);
        egg->ParticleCollide(origin);
    }
    ASSERT_TRUE(egg->HasExploded());
    room.world.Frames(2);
    EXPECT_EQ(designated->target, &prey);
    EXPECT_EQ(designated->GetComponent<PathAgent>()->Destination(), Vector2(3, 2.5f));
    EXPECT_EQ(ordinary->GetComponent<PathAgent>()->Destination(), Vector2(-2, 2.5f));
}

}  // namespace
