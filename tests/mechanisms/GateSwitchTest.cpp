#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneDriver.h"
#include "mechanisms/Gate.h"
#include "mechanisms/Switch.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"

using namespace platform;
using Dusklore::Gate;
using Dusklore::Player;

namespace {

// The fixture: the player west of a switch that opens gates A and B and closes the inverted
// gate C behind them; a gate piece with its own switch lies south.
class GateSwitchTest : public ::testing::Test {
  protected:
    GateSwitchTest() {
        EXPECT_EQ(stage.LoadError(), "");
        stage.Frames(1);
    }
    Gate& G(const std::string& path) { return stage.Get<Gate>(path); }
    bool Blocking(const std::string& path) {
        SceneObject* o = stage.GetScene().Find(path);
        const bool collider = o->GetComponent<Collider2D>()->Enabled();
        EXPECT_EQ(collider, o->GetComponent<SpriteRenderer>()->Enabled()) << path;
        return collider;
    }
    int Echoes(const std::string& gate) {
        return stage.Get<ParticleSystem>(gate + "/Echo").ParticleCount();
    }
    bool Sounding(const std::string& path) { return stage.Get<AudioSource>(path).IsPlaying(); }
    template <typename F>
    int WalkUntil(const std::string& key, F done, int limit = 400) {
        stage.Key(key, true);
        int frames = 0;
        for (; frames < limit && !done(); ++frames) stage.Frames(1);
        stage.Key(key, false);
        return frames;
    }
    Player& ThePlayer() { return stage.Get<Player>("Player"); }

    testkit::SceneDriver stage{"Gates", "GatesAndSwitches.json"};
};

TEST_F(GateSwitchTest, SwitchOpensItsGatesOneAfterAnotherWithEchoesAndSounds) {
    EXPECT_TRUE(Blocking("GateA"));
    EXPECT_TRUE(Blocking("GateB"));
    EXPECT_FALSE(Blocking("GateC"));
    WalkUntil("D", [&] { return G("GateA").IsOpen(); });
    // The frame of the entry: the click, the switch gone, gate A open with its echo and sound.
    EXPECT_TRUE(Sounding("Switch"));
    EXPECT_FALSE(stage.Get<SpriteRenderer>("Switch").Enabled());
    EXPECT_FALSE(stage.Get<BoxCollider2D>("Switch").Enabled());
    EXPECT_FALSE(Blocking("GateA"));
    EXPECT_GT(Echoes("GateA"), 0);
    EXPECT_TRUE(Sounding("GateA/Sounds/Open"));
    EXPECT_TRUE(Blocking("GateB"));
    EXPECT_EQ(Echoes("GateB"), 0);
    EXPECT_FALSE(Sounding("GateB/Sounds/Open"));
    // B half a second later (game time), not a frame sooner.
    const double opened = Time::GameTime();
    stage.Key("D", true);
    while (!G("GateB").IsOpen()) stage.Frames(1);
    EXPECT_NEAR(Time::GameTime() - opened, 0.5, 0.021);
    EXPECT_GT(Time::GameTime() - opened, 0.5 - 1e-6);
    EXPECT_FALSE(Blocking("GateB"));
    EXPECT_GT(Echoes("GateB"), 0);
    EXPECT_TRUE(Sounding("GateB/Sounds/Open"));
    EXPECT_FALSE(Sounding("GateB/Sounds/Shut"));
    // The inverted gate C closes half a second after that, with its shut sound.
    while (!Blocking("GateC")) stage.Frames(1);
    EXPECT_NEAR(Time::GameTime() - opened, 1.0, 0.021);
    EXPECT_TRUE(Sounding("GateC"));
    EXPECT_TRUE(G("GateC").Object().GetComponent<Collider2D>()->Enabled());
}

TEST_F(GateSwitchTest, ClosedGateIsAWallOpenGateIsNot) {
    Player& player = ThePlayer();
    // Through the open gates A and B up to the closed C, which stops the walk.
    WalkUntil(
        "D", [] { return false; }, 300);
    const float x = player.GetTransform().Position().x;
    EXPECT_GT(x, 3.5f);
    EXPECT_NEAR(x, 4.0f - 0.15f - 0.15f, 0.03f);
    // Opened again (C is inverted: false opens it), the walk goes on through it.
    G("GateC").Open(false);
    EXPECT_FALSE(Blocking("GateC"));
    WalkUntil(
        "D", [] { return false; }, 50);
    EXPECT_GT(player.GetTransform().Position().x, 4.2f);
}

TEST_F(GateSwitchTest, PausedStageHoldsBackTheRestOfTheGates) {
    WalkUntil("D", [&] { return G("GateA").IsOpen(); });
    Time::SetTimeScale(0);
    stage.Seconds(3);
    EXPECT_FALSE(G("GateB").IsOpen());
    Time::SetTimeScale(1);
    stage.Seconds(0.52);
    EXPECT_TRUE(G("GateB").IsOpen());
}

TEST_F(GateSwitchTest, OnlyThePlayerPressesAndAHiddenSwitchFiresOnce) {
    SceneObject& o = stage.GetScene().CreateObject("Creature");
    o.GetTransform().SetPosition({1.2f, 3});
    o.AddComponent<Rigidbody2D>();
    o.AddComponent<CircleCollider2D>()->radius = 0.15f;
    stage.Frames(2);
    o.GetTransform().SetPosition({1.2f, 0.1f});
    stage.Frames(5);
    EXPECT_FALSE(Sounding("Switch"));
    EXPECT_TRUE(Blocking("GateA"));
    o.GetTransform().SetPosition({1.2f, 3});
    // The player presses it; walking back over it later does nothing more.
    WalkUntil("D", [&] { return G("GateA").IsOpen(); });
    stage.Seconds(1.5);
    ASSERT_FALSE(Sounding("Switch"));
    WalkUntil("A", [&] { return ThePlayer().GetTransform().Position().x < 0.3f; });
    EXPECT_FALSE(Sounding("Switch"));
}

TEST_F(GateSwitchTest, PieceSwitchOpensThePiecesGate) {
    EXPECT_TRUE(Blocking("PieceGate"));
    WalkUntil("S", [&] { return G("PieceGate").IsOpen(); });
    EXPECT_FALSE(Blocking("PieceGate"));
    EXPECT_TRUE(Sounding("PieceGate/Switch"));
    EXPECT_TRUE(Sounding("PieceGate/Sounds/Open"));
    EXPECT_GT(Echoes("PieceGate"), 0);
}

// Open calls on a gate built in code: the state, what shows, and what sounds.
struct OpenCase {
    const char* name;
    bool shut;
    std::vector<bool> calls;
    // After the last call.
    bool blocking;
    int echoes;
    int opens;
    int shuts;
};

class GateOpen : public ::testing::TestWithParam<OpenCase> {};

TEST_P(GateOpen, ChangesShowAndSoundRepeatsAreSilent) {
    const OpenCase& c = GetParam();
    testkit::TestWorld world;
    world.GetEngine().AddModule<ParticleModule>();
    Scene& scene = world.NewScene();
    SceneObject& o = scene.CreateObject("Gate");
    auto* box = o.AddComponent<BoxCollider2D>();
    auto* sprite = o.AddComponent<SpriteRenderer>();
    box->SetEnabled(c.shut);
    sprite->SetEnabled(c.shut);
    auto* echo = scene.CreateObject("Echo").AddComponent<ParticleSystem>();
    echo->playOnAwake = false;
    echo->looping = false;
    echo->duration = 0.01f;
    echo->rateOverTime = 0;
    echo->bursts = {{0, 1}};
    auto clip = AudioClip::FromSamples("s", 1000, 1, std::vector<std::int16_t>(10000, 100)).clip;
    auto* open = scene.CreateObject("Open").AddComponent<AudioSource>();
    auto* shut = scene.CreateObject("Shut").AddComponent<AudioSource>();
    open->clip = shut->clip = clip;
    auto* gate = o.AddComponent<Gate>();
    gate->shut = c.shut;
    gate->echoLocator = echo;
    gate->openSound = open;
    gate->shutSound = shut;
    world.Frames(1);
    for (bool call : c.calls) {
        gate->Open(call);
        world.Frames(2);
    }
    EXPECT_EQ(box->Enabled(), c.blocking);
    EXPECT_EQ(sprite->Enabled(), c.blocking);
    EXPECT_EQ(gate->IsOpen(), !c.blocking);
    EXPECT_EQ(echo->ParticleCount(), c.echoes);
    EXPECT_EQ(static_cast<int>(open->OneShotVolumeScales().size()), c.opens);
    EXPECT_EQ(static_cast<int>(shut->OneShotVolumeScales().size()), c.shuts);
}

INSTANTIATE_TEST_SUITE_P(Calls, GateOpen,
                         ::testing::Values(
                             // A shut gate opened: passable, one echo, the open sound.
                             OpenCase{"ShutOpened", true, {true}, false, 1, 1, 0},
                             // Opened twice: the second call is silent.
                             OpenCase{"ShutOpenedTwice", true, {true, true}, false, 1, 1, 0},
                             // Told to close while shut: nothing to hear.
                             OpenCase{"ShutClosed", true, {false}, true, 0, 0, 0},
                             // An inverted gate opened closes, with the shut sound.
                             OpenCase{"InvertedOpened", false, {true}, true, 1, 0, 1},
                             // And closed again opens, with the open sound.
                             OpenCase{
                                 "InvertedOpenedThenClosed", false, {true, false}, false, 2, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GateWithoutExtras, ChangesStateSilently) {
    testkit::TestWorld world;
    SceneObject& o = world.NewScene().CreateObject("Gate");
    auto* box = o.AddComponent<BoxCollider2D>();
    auto* gate = o.AddComponent<Gate>();
    world.Frames(1);
    gate->Open(true);
    EXPECT_FALSE(box->Enabled());
    EXPECT_TRUE(gate->IsOpen());
    gate->Open(false);
    EXPECT_TRUE(box->Enabled());
}

}  // namespace
