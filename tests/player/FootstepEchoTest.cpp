#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "player/EchoLocatorManager.h"
#include "player/OnFootstepParticleCollision.h"
#include "shared/IEnemy.h"

using namespace platform;
using Dusklore::EchoLocatorManager;
using Dusklore::OnFootstepParticleCollision;

namespace {

// Moves its object along x at `speed` and reports that speed, as the player does each frame.
struct Walker : Component {
    float speed = 0;
    void Update() override {
        GetTransform().SetPosition(GetTransform().Position() +
                                   Vector2(speed, 0) * Time::DeltaTime());
        GetComponent<EchoLocatorManager>()->SetSpeed(speed);
    }
};

struct EnemyStandIn : Component, Dusklore::IEnemy {
    std::vector<Vector2> heard;
    void ParticleCollide(Vector2 pos) override { heard.push_back(pos); }
};

// A walker facing up with three echo locators placed apart, footprints that live long enough
// to be counted, and footstep and splash sources.
class FootstepEchoTest : public ::testing::Test {
  protected:
    FootstepEchoTest() {
        world.GetEngine().AddModule<ParticleModule>();
        Scene& scene = world.NewScene();
        auto& body = scene.CreateObject("Walker");
        walker = body.AddComponent<Walker>();
        echoes = body.AddComponent<EchoLocatorManager>();
        for (int i = 0; i < 3; ++i) {
            auto& o = scene.CreateObject("Locator" + std::to_string(i));
            o.GetTransform().SetPosition({10.0f + i, -5});
            auto* ps = o.AddComponent<ParticleSystem>();
            ps->playOnAwake = false;
            ps->looping = false;
            ps->duration = 0.05f;
            ps->rateOverTime = 0;
            locators.push_back(ps);
            origins.push_back(o.AddComponent<OnFootstepParticleCollision>());
        }
        auto* prints = scene.CreateObject("Prints").AddComponent<ParticleSystem>();
        prints->playOnAwake = false;
        prints->rateOverTime = 0;
        prints->startLifetime = 1000;
        prints->startSpeed = 0;
        prints->simulationSpace = ParticleSimulationSpace::World;
        echoes->footstepLocators = locators;
        echoes->footstep = prints;
        echoes->footstepMaterial.texture = "footprint";
        echoes->gap = 0.1f;
        footstep = scene.CreateObject("Footstep").AddComponent<AudioSource>();
        footstep->clip = AudioModule::Current()->Clip("footstep");
        splash = scene.CreateObject("Splash").AddComponent<AudioSource>();
        splash->clip = AudioModule::Current()->Clip("splash");
        echoes->footstepSound = footstep;
        echoes->splashSound = splash;
    }
    int Prints() const { return echoes->footstep->ParticleCount(); }
    // Echo steps are the prints drawn while walking: counts both over `frames`, with whether
    // any step sounded.
    struct Walk {
        int prints = 0;
        bool footstepSounded = false;
        bool splashSounded = false;
    };
    Walk WalkFor(int frames) {
        Walk w;
        const int before = Prints();
        for (int i = 0; i < frames; ++i) {
            world.Frames(1);
            w.footstepSounded |= footstep->IsPlaying();
            w.splashSounded |= splash->IsPlaying();
        }
        w.prints = Prints() - before;
        return w;
    }

    testkit::TestWorld world{50};
    Walker* walker = nullptr;
    EchoLocatorManager* echoes = nullptr;
    std::vector<ParticleSystem*> locators;
    std::vector<OnFootstepParticleCollision*> origins;
    AudioSource* footstep = nullptr;
    AudioSource* splash = nullptr;
};

struct Band {
    float speed;
    bool water;
    int locator;
    float delta;
    bool quiet;
    bool footstepSound;
    bool splashSound;
};

class FootstepBands : public FootstepEchoTest, public ::testing::WithParamInterface<Band> {};

TEST_P(FootstepBands, TheSpeedPicksTheEchoAndWaterAlwaysTheLoudOne) {
    const Band& b = GetParam();
    walker->speed = b.speed;
    echoes->SetOnWater(b.water);
    const Walk w = WalkFor(150);
    EXPECT_EQ(echoes->CurrentLocator(), locators[b.locator]);
    EXPECT_FLOAT_EQ(echoes->delta, b.delta);
    EXPECT_EQ(echoes->IsQuiet(), b.quiet);
    EXPECT_EQ(w.footstepSounded, b.footstepSound);
    EXPECT_EQ(w.splashSounded, b.splashSound);
    // Three seconds of walking, a step each time more than delta units lie behind.
    const float perFrame = b.speed / 50;
    const float perStep = (std::floor(b.delta / perFrame) + 1) * perFrame;
    EXPECT_NEAR(w.prints, b.speed * 3 / perStep, 1.01);
}

INSTANTIATE_TEST_SUITE_P(Speeds, FootstepBands,
                         ::testing::Values(Band{0.3f, false, 0, 0.2f, true, false, false},
                                           Band{0.4f, false, 0, 0.2f, true, false, false},
                                           Band{0.5f, false, 1, 0.3f, false, true, false},
                                           Band{0.75f, false, 1, 0.3f, false, true, false},
                                           Band{0.8f, false, 2, 0.3f, false, true, false},
                                           Band{0.3f, true, 2, 0.2f, false, false, true},
                                           Band{1.3f, true, 2, 0.3f, false, false, true}),
                         [](const ::testing::TestParamInfo<Band>& info) {
                             return "Speed" + std::to_string(std::lround(info.param.speed * 100)) +
                                    (info.param.water ? "InWater" : "OnLand");
                         });

TEST_F(FootstepEchoTest, AQuietWalkLeavesEveryOriginWhereItWasAndALoudOneDragsItsOwnAlong) {
    walker->speed = 0.3f;
    WalkFor(100);
    EXPECT_EQ(origins[0]->particleOrigin, Vector2(10, -5));
    walker->speed = 0.5f;
    WalkFor(50);
    const Vector2 here = walker->GetTransform().Position();
    EXPECT_NEAR(origins[1]->particleOrigin.x, here.x, 1e-5);
    EXPECT_NEAR(origins[1]->particleOrigin.y, here.y, 1e-5);
    EXPECT_EQ(origins[2]->particleOrigin, Vector2(12, -5));
    // A locator no longer chosen keeps the last place it was told.
    walker->speed = 0.8f;
    WalkFor(10);
    EXPECT_NEAR(origins[1]->particleOrigin.x, here.x, 1e-5);
    EXPECT_NEAR(origins[2]->particleOrigin.x, walker->GetTransform().Position().x, 1e-5);
    // The echo hit tells the creature the walker's place, not the particle's.
    auto* enemy = world.GetScene().CreateObject("Enemy").AddComponent<EnemyStandIn>();
    origins[2]->OnParticleCollision(enemy->Object());
    ASSERT_EQ(enemy->heard.size(), 1u);
    EXPECT_EQ(enemy->heard[0], origins[2]->particleOrigin);
    origins[2]->OnParticleCollision(world.GetScene().CreateObject("Wall"));
    EXPECT_EQ(enemy->heard.size(), 1u);
}

// Walks frame by frame until `locator` is played again, that is until the next echo step; the
// print of that step is the newest one.
Vector2 NextEchoStep(testkit::TestWorld& world, ParticleSystem& locator, ParticleSystem& prints) {
    for (int i = 0; i < 200 && locator.IsPlaying(); ++i) world.Frames(1);
    for (int i = 0; i < 200 && !locator.IsPlaying(); ++i) world.Frames(1);
    EXPECT_TRUE(locator.IsPlaying()) << "no echo step";
    const auto& p = prints.Particles();
    return p.Size() == 0 ? Vector2{} : Vector2{p.x.back(), p.y.back()};
}

TEST_F(FootstepEchoTest, TheEchoAndTheSoundStartAtTheFootAndThePrintLiesAlongTheFacing) {
    // Turned 30 degrees to the left, walking along x: the feet lie off the path on both axes.
    walker->GetTransform().SetRotation(30);
    walker->speed = 0.5f;
    const Vector2 foot = NextEchoStep(world, *locators[1], *echoes->footstep);
    const Vector2 centre = walker->GetTransform().Position();
    EXPECT_NEAR(Vector2::Distance(foot, centre), 0.1f, 0.011f) << "a gap away from the centre";
    EXPECT_NEAR(locators[1]->GetTransform().Position().x, foot.x, 1e-5);
    EXPECT_NEAR(locators[1]->GetTransform().Position().y, foot.y, 1e-5);
    EXPECT_FLOAT_EQ(locators[1]->GetTransform().Rotation(), 30);
    EXPECT_NEAR(footstep->GetTransform().Position().x, foot.x, 1e-5);
    EXPECT_NEAR(footstep->GetTransform().Position().y, foot.y, 1e-5);
    EXPECT_TRUE(footstep->IsPlaying());
    // The print is turned against the walker's angle (prints turn the other way round).
    EXPECT_FLOAT_EQ(echoes->footstep->Particles().rotation.back(), -30);

    // In water the splash sounds from the foot, and the loud echo leaves from there too.
    walker->GetTransform().SetRotation(-60);
    echoes->SetOnWater(true);
    walker->speed = 0.3f;
    const Vector2 wet = NextEchoStep(world, *locators[2], *echoes->footstep);
    EXPECT_NEAR(splash->GetTransform().Position().x, wet.x, 1e-5);
    EXPECT_NEAR(splash->GetTransform().Position().y, wet.y, 1e-5);
    EXPECT_NEAR(locators[2]->GetTransform().Position().x, wet.x, 1e-5);
    EXPECT_NEAR(locators[2]->GetTransform().Position().y, wet.y, 1e-5);
    EXPECT_TRUE(splash->IsPlaying());
    EXPECT_FLOAT_EQ(echoes->footstep->Particles().rotation.back(), 60);
}

TEST_F(FootstepEchoTest, StandingStillLeavesAFootprintEveryTwoSecondsOnAlternatingSides) {
    walker->speed = 0;
    world.Frames(1);
    EXPECT_EQ(Prints(), 0);
    world.Frames(1);
    ASSERT_EQ(Prints(), 1);
    world.Frames(99);
    EXPECT_EQ(Prints(), 1);
    world.Frames(2);
    ASSERT_EQ(Prints(), 2);
    const auto& p = echoes->footstep->Particles();
    // Facing up, the right foot first.
    EXPECT_NEAR(p.x[0], 0.1f, 1e-5);
    EXPECT_NEAR(p.x[1], -0.1f, 1e-5);
    EXPECT_FALSE(footstep->IsPlaying());
    for (ParticleSystem* l : locators) EXPECT_FALSE(l->IsPlaying());
    // A frozen stage leaves no prints.
    Time::SetTimeScale(0);
    world.Frames(300);
    EXPECT_EQ(Prints(), 2);
    Time::SetTimeScale(1);
}

TEST_F(FootstepEchoTest, ADelayLimitsStepsAndStepsKeepIdlePrintsAway) {
    echoes->delay = 0.5f;
    walker->speed = 1.3f;
    const Walk w = WalkFor(150);
    // At most one step each half second, never an extra idle print between them.
    EXPECT_LE(w.prints, 6);
    EXPECT_GE(w.prints, 5);
}

TEST_F(FootstepEchoTest, AfterDeathNothingIsDrawnOrHeard) {
    world.Frames(2);
    const int before = Prints();
    echoes->CanEmit = false;
    walker->speed = 1;
    const Walk w = WalkFor(150);
    EXPECT_EQ(Prints(), before);
    EXPECT_FALSE(w.footstepSounded);
    for (ParticleSystem* l : locators) EXPECT_FALSE(l->IsPlaying());
}

}  // namespace
