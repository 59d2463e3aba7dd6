#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "hazards/EndingExit.h"
#include "hazards/Exit.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/EchoLocatorManager.h"
#include "player/Player.h"
#include "progress/DataManager.h"
#include "shared/IEnemy.h"
#include "shared/ILiveable.h"
#include "stage/Stage.h"

using namespace platform;
using Dusklore::EndingExit;
using Dusklore::Exit;
using Dusklore::Player;

namespace {

// A friend as far as an exit can tell: counts the wins it is offered, alive or not.
struct FriendStandIn : Component, Dusklore::ILiveable {
    bool IsAlive() override { return alive; }
    void Die() override { alive = false; }
    void Win() override { ++wins; }
    bool alive = true;
    int wins = 0;
};

// A creature that hears echoes, on an endless hunt.
struct EnemyStandIn : Component, Dusklore::IEnemy {
    void ParticleCollide(Vector2) override {}
    void Start() override { StartSequence(hunt()); }
    Sequence hunt() {
        for (;;) co_await WaitSeconds{1};
    }
};

constexpr Vector2 kExitAt{3, 1};
constexpr Vector2 kOutside{-6, 1};
// Off the exit's centre, so that a burst placed at the exit would show.
constexpr Vector2 kInside{3.4f, 0.7f};
constexpr float kWinEchoRadius = 0.5f;
constexpr char kNoSceneChange[] = "Stage \"Exits\" has no transitioner to change the scene";

class ExitTest : public ::testing::Test {
  protected:
    ExitTest() {
        Dusklore::DataManager::Reset();
        world.GetEngine().AddModule<PhysicsWorld>();
        world.GetEngine().AddModule<ParticleModule>();
        scene = &world.NewScene("Exits");
        // A tenth of a second of sound.
        clip = AudioClip::FromSamples("exit", 1000, 1, std::vector<std::int16_t>(100, 1000)).clip;
    }

    // A 2 by 2 trigger with its exit sound; an ending exit also gets a win echo emitter that
    // stands elsewhere, turned, and does not play: a ring of radius 0.5, still particles.
    Exit& MakeExit(bool ending, ParticleSimulationSpace space = ParticleSimulationSpace::World) {
        SceneObject& o = scene->CreateObject("Exit");
        o.GetTransform().SetPosition(kExitAt);
        auto* box = o.AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        sound = o.AddComponent<AudioSource>();
        sound->clip = clip;
        Exit* exit = ending ? o.AddComponent<EndingExit>() : o.AddComponent<Exit>();
        exit->exitSound = sound;
        if (ending) {
            winEcho = &Emitter("WinEcho", {7, -3}, 30);
            winEcho->simulationSpace = space;
            winEcho->shape.radius = kWinEchoRadius;
            winEcho->shape.radiusThickness = 0;
            static_cast<EndingExit*>(exit)->WinEcho = winEcho;
        }
        return *exit;
    }
    ParticleSystem& Emitter(const std::string& name, Vector2 at = {}, float rotation = 0) {
        SceneObject& o = scene->CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.GetTransform().SetRotation(rotation);
        auto* e = o.AddComponent<ParticleSystem>();
        e->playOnAwake = false;
        e->startSpeed = 0;
        e->startLifetime = 10;
        e->StopAndClear();
        return *e;
    }
    // A dynamic body with a circle, waiting outside the exit.
    SceneObject& Entrant(const std::string& name) {
        SceneObject& o = scene->CreateObject(name);
        o.GetTransform().SetPosition(kOutside);
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>();
        return o;
    }
    // The player with its footsteps and a stage that cannot change the scene, outside.
    Player& MakePlayer() {
        stage = scene->CreateObject("Stage").AddComponent<Dusklore::Stage>();
        SceneObject& o = Entrant("Player");
        auto* echoes = o.AddComponent<Dusklore::EchoLocatorManager>();
        for (const char* n : {"Quiet", "Normal", "Loud"})
            echoes->footstepLocators.push_back(&Emitter(n));
        echoes->footstep = &Emitter("Footprints");
        echoes->winEchoLocator = &Emitter("PlayerWinEcho");
        auto* player = o.AddComponent<Player>();
        player->stage = stage;
        player->echoLocatorManager = echoes;
        return *player;
    }
    // Lets the scene start with everyone outside, then moves `o` into the exit.
    void Enter(SceneObject& o) {
        world.Frames(1);
        o.GetTransform().SetPosition(kInside);
        world.Frames(2);
    }
    int LogCount(const std::string& line) const {
        const auto& lines = world.LogLines();
        return static_cast<int>(std::count(lines.begin(), lines.end(), line));
    }

    testkit::TestWorld world{50};
    Scene* scene = nullptr;
    AudioClipRef clip;
    AudioSource* sound = nullptr;
    ParticleSystem* winEcho = nullptr;
    Dusklore::Stage* stage = nullptr;
};

class PlayerAtExit : public ExitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(PlayerAtExit, WinsOnceCompletesTheStageAndSoundsTheExitOnce) {
    MakeExit(GetParam());
    Player& player = MakePlayer();
    Enter(player.Object());
    EXPECT_TRUE(player.HasWon());
    EXPECT_FALSE(player.GetComponent<Collider2D>()->Enabled());
    // The stage's finish ran once and tried to move on.
    EXPECT_EQ(LogCount(kNoSceneChange), 1);
    EXPECT_TRUE(sound->IsPlaying());
    // The clip plays out and nothing starts it again: the player cannot enter twice.
    world.Frames(50);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(LogCount(kNoSceneChange), 1);
    // An ending exit treats the player as any exit does.
    EXPECT_TRUE(player.Object().ActiveSelf());
    if (winEcho) {
        EXPECT_EQ(winEcho->ParticleCount(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Exits, PlayerAtExit, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Ending" : "Ordinary"; });

class FriendAtExit : public ExitTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FriendAtExit, IsOfferedTheWinAloneWithoutSoundOrStageEnd) {
    MakeExit(false);
    Player& player = MakePlayer();
    SceneObject& o = Entrant("Friend");
    auto* friendly = o.AddComponent<FriendStandIn>();
    friendly->alive = GetParam();
    Enter(o);
    // Dead or alive it is the friend's own call what winning means.
    EXPECT_EQ(friendly->wins, 1);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_FALSE(player.HasWon());
    EXPECT_EQ(LogCount(kNoSceneChange), 0);
}

INSTANTIATE_TEST_SUITE_P(Friends, FriendAtExit, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "Alive" : "Dead"; });

TEST_F(ExitTest, OrdinaryExitIgnoresAnEnemy) {
    MakeExit(false);
    SceneObject& o = Entrant("Enemy");
    auto* enemy = o.AddComponent<EnemyStandIn>();
    Enter(o);
    EXPECT_TRUE(o.ActiveSelf());
    EXPECT_EQ(enemy->RunningSequenceCount(), 1);
    EXPECT_FALSE(sound->IsPlaying());
}

class EnemyAtEndingExit : public ExitTest,
                          public ::testing::WithParamInterface<ParticleSimulationSpace> {};

TEST_P(EnemyAtEndingExit, VanishesInABurstOfTwentyAroundIt) {
    MakeExit(true, GetParam());
    SceneObject& o = Entrant("Enemy");
    auto* enemy = o.AddComponent<EnemyStandIn>();
    Enter(o);
    ASSERT_EQ(winEcho->ParticleCount(), 20);
    // The emitter's ring, placed as if the emitter stood where the enemy went in.
    for (std::size_t i = 0; i < 20; ++i) {
        EXPECT_NEAR(Vector2::Distance(winEcho->WorldPosition(i), kInside), kWinEchoRadius, 1e-4f)
            << "particle " << i;
    }
    EXPECT_EQ(winEcho->GetTransform().Position(), (Vector2{7, -3}));
    EXPECT_FALSE(winEcho->IsPlaying());
    EXPECT_FALSE(o.ActiveSelf());
    // Its hunt ends with it.
    EXPECT_EQ(enemy->RunningSequenceCount(), 0);
    EXPECT_FALSE(sound->IsPlaying());
    // Gone is gone: no later entry, no second burst.
    world.Frames(20);
    EXPECT_EQ(winEcho->ParticleCount(), 20);
}

INSTANTIATE_TEST_SUITE_P(Spaces, EnemyAtEndingExit,
                         ::testing::Values(ParticleSimulationSpace::World,
                                           ParticleSimulationSpace::Local),
                         [](const auto& info) {
                             return info.param == ParticleSimulationSpace::World ? "World"
                                                                                 : "Local";
                         });

}  // namespace
