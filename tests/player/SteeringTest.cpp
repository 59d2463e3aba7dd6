#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/DebugOverlay.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "player/EchoLocatorManager.h"
#include "player/GyroControl.h"
#include "player/KeyboardControl.h"
#include "player/Player.h"
#include "player/TiltCalibration.h"
#include "progress/DataManager.h"
#include "stage/Hud.h"
#include "stage/Stage.h"
#include "stage/Transitioner.h"

using namespace platform;
using Dusklore::EchoLocatorManager;
using Dusklore::GyroControl;
using Dusklore::KeyboardControl;
using Dusklore::Player;
using Dusklore::TiltCalibration;

namespace {

float Length(Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

TEST(GyroSteering, SpeedGrowsWithTheTiltUpToTheCap) {
    struct Row {
        Vector2 g;
        float cap;
        float speed;
    };
    const std::vector<Row> rows = {
        {{0.15f, 0}, 1.0f, 0.5f},    // half the playzone: half speed
        {{0, -0.3f}, 1.0f, 1.0f},    // the playzone itself: full speed
        {{0.6f, 0.6f}, 1.0f, 1.0f},  // beyond it: still the cap
        {{0.3f, 0}, 0.4f, 0.4f},     // stealth
        {{0.15f, 0}, 0.3f, 0.3f},    // water
        {{0.03f, 0}, 0.3f, 0.1f},   {{0, 0}, 1.0f, 0.0f}, {{0.000005f, 0}, 1.0f, 0.0f},
    };
    for (const Row& r : rows) {
        const Vector3 t = GyroControl::Translation(r.g, r.cap);
        EXPECT_NEAR(Length(t), r.speed, 1e-5) << r.g.x << "," << r.g.y << " cap " << r.cap;
        EXPECT_EQ(t.z, 0);
        if (r.speed > 0) {
            // Towards the edge that is tilted down.
            const Vector2 unit = r.g.Normalized();
            EXPECT_NEAR(t.x, unit.x * r.speed, 1e-5);
            EXPECT_NEAR(t.y, unit.y * r.speed, 1e-5);
        }
    }
}

TEST(TiltCalibration, TheRestingTiltIsNeutralAndTheFilterSettlesOnTheNewTilt) {
    TiltCalibration c;
    // Held at a comfortable angle towards the player: that is standing still.
    EXPECT_EQ(c.Sample({0.05f, -0.5f}, 1 / 60.0f), Vector2(0, 0));
    EXPECT_EQ(c.Sample({0.05f, -0.5f}, 1 / 60.0f), Vector2(0, 0));
    // A sudden tilt to the right comes through softened, then in full.
    const Vector2 first = c.Sample({0.35f, -0.5f}, 1 / 60.0f);
    EXPECT_NEAR(first.x, 0.3f * TiltCalibration::SMOOTHING, 1e-5);
    Vector2 settled;
    for (int i = 0; i < 60; ++i) settled = c.Sample({0.35f, -0.5f}, 1 / 60.0f);
    EXPECT_NEAR(settled.x, 0.3f, 1e-4);
    EXPECT_NEAR(settled.y, 0, 1e-5);
    // Asking again makes the tilt of that moment the neutral one.
    c.Recalibrate();
    EXPECT_EQ(c.Sample({0.35f, -0.5f}, 1 / 60.0f), Vector2(0, 0));
    EXPECT_EQ(c.Neutral(), Vector2(0.35f, -0.5f));
}

TEST(TiltCalibration, SmoothingDoesNotDependOnTheFrameRate) {
    TiltCalibration at30, at60;
    at30.Sample({}, 0);
    at60.Sample({}, 0);
    Vector2 a, b;
    for (int i = 0; i < 15; ++i) a = at30.Sample({0.2f, 0}, 1 / 30.0f);
    for (int i = 0; i < 30; ++i) b = at60.Sample({0.2f, 0}, 1 / 60.0f);
    EXPECT_NEAR(a.x, b.x, 1e-5);
}

// Keys as a desktop player presses them, frame by frame.
class KeyboardSteering : public ::testing::Test {
  protected:
    KeyboardSteering() {
        input = &world.GetEngine().AddModule<InputModule>();
        world.NewScene();
    }
    void Key(const std::string& key, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        input->Deliver(e);
    }
    // Runs a frame and steers in it, as the player's frame step would.
    Vector3 Steer(float cap) {
        world.Frames(1);
        return keys.GetTranslation(cap);
    }

    testkit::TestWorld world;
    InputModule* input = nullptr;
    KeyboardControl keys;
};

TEST_F(KeyboardSteering, DirectionsAddUpAndOppositeKeysCancel) {
    Key("W", true);
    Key("D", true);
    Vector3 t = Steer(1.0f);
    EXPECT_NEAR(t.x, 0.70710677f, 1e-6);
    EXPECT_NEAR(t.y, 0.70710677f, 1e-6);
    EXPECT_EQ(keys.Speed(), 1.0f);
    Key("S", true);
    t = Steer(1.0f);
    EXPECT_NEAR(t.x, 1.0f, 1e-6);
    EXPECT_NEAR(t.y, 0.0f, 1e-6);
    Key("D", false);
    t = Steer(1.0f);
    EXPECT_EQ(t, Vector3(0, 0, 0));
    EXPECT_EQ(keys.Speed(), 0.0f);
}

TEST_F(KeyboardSteering, ShiftRunsAboveTheCapAndOnlyWhileMoving) {
    Key("LeftShift", true);
    EXPECT_EQ(Length(Steer(0.3f)), 0.0f);
    Key("A", true);
    EXPECT_NEAR(Length(Steer(0.3f)), 1.3f, 1e-6);
    Key("LeftShift", false);
    EXPECT_NEAR(Length(Steer(0.3f)), 0.3f, 1e-6);
    EXPECT_NEAR(Length(Steer(0.4f)), 0.4f, 1e-6);
}

TEST_F(KeyboardSteering, DigitsChooseTheSpeedOnReleaseEvenStandingStill) {
    Key("2", true);
    Steer(1.0f);
    EXPECT_EQ(keys.keyboardSpeed, 1.0f);
    Key("2", false);
    EXPECT_EQ(Length(Steer(1.0f)), 0.0f);
    EXPECT_EQ(keys.keyboardSpeed, 0.5f);
    // Released in the frame a direction is held: the new speed counts at once.
    Key("W", true);
    Key("1", true);
    Steer(1.0f);
    Key("1", false);
    EXPECT_NEAR(Length(Steer(1.0f)), 0.25f, 1e-6);
    // Several in one frame: the highest digit wins.
    Key("4", true);
    Key("3", true);
    Steer(1.0f);
    Key("3", false);
    Key("4", false);
    EXPECT_NEAR(Length(Steer(1.0f)), 1.0f, 1e-6);
    // The chosen speed is capped like any other.
    EXPECT_NEAR(Length(Steer(0.4f)), 0.4f, 1e-6);
}

// A walker on a stage with a HUD and its stealth gauge, steered by keys, in a real physics
// world. The scene is named after the first stage, so that a reload really loads one.
class PlayerTest : public ::testing::Test {
  protected:
    PlayerTest() {
        Dusklore::DataManager::Reset();
        Engine& engine = world.GetEngine();
        input = &engine.AddModule<InputModule>();
        engine.AddModule<PhysicsWorld>();
        engine.AddModule<ParticleModule>();
        Scene& scene = world.NewScene("Stage1");
        auto& stageObject = scene.CreateObject("Stage");
        stage = stageObject.AddComponent<Dusklore::Stage>();
        hud = scene.CreateObject("Hud").AddComponent<Dusklore::Hud>();
        stage->hud = hud;
        gauge = scene.CreateObject("TestGauge").AddComponent<Slider>();
        hud->stealthSlider = gauge;

        auto& body = scene.CreateObject("Player");
        rigidbody = body.AddComponent<Rigidbody2D>();
        rigidbody->bodyType = RigidbodyType2D::Kinematic;
        collider = body.AddComponent<CircleCollider2D>();
        echoes = body.AddComponent<EchoLocatorManager>();
        for (const char* name : {"Quiet", "Normal", "Loud", "Death", "Win", "Prints"}) {
            auto* ps = scene.CreateObject(name, &body).AddComponent<ParticleSystem>();
            ps->playOnAwake = false;
            ps->looping = false;
            ps->rateOverTime = 0;
            emitters.push_back(ps);
        }
        echoes->footstepLocators = {emitters[0], emitters[1], emitters[2]};
        echoes->deathEchoLocator = emitters[3];
        echoes->winEchoLocator = emitters[4];
        echoes->footstep = emitters[5];
        player = body.AddComponent<Player>();
        player->stage = stage;
        player->echoLocatorManager = echoes;
    }
    void Key(const std::string& key, bool down) {
        InputEvent e;
        e.kind = down ? InputEvent::Kind::KeyDown : InputEvent::Kind::KeyUp;
        e.key = key;
        input->Deliver(e);
    }
    void Gravity(float x, float y) {
        InputEvent e;
        e.kind = InputEvent::Kind::Gravity;
        e.x = x;
        e.y = y;
        input->Deliver(e);
    }
    // The scene's cover as the shipped scenes have it: the cover animator on a black image.
    void AddCover() {
        // Built inactive, so that the animator and the transitioner wake up set.
        auto& cover = world.GetScene().CreateObject("Cover");
        cover.SetActive(false);
        auto& image = world.GetScene().CreateObject("Image", &cover);
        image.AddComponent<Image>()->color = {0, 0, 0, 1};
        auto* animator = cover.AddComponent<Animator>();
        animator->controller = "Cover";
        stage->transitioner = cover.AddComponent<Dusklore::Transitioner>();
        stage->transitioner->transitions = animator;
        cover.SetActive(true);
    }
    Animator& Cover() { return *world.GetScene().Find("Cover")->GetComponent<Animator>(); }
    Color CoverColor() {
        return world.GetScene().Find("Cover/Image")->GetComponent<Image>()->color;
    }

    testkit::TestWorld world{50};
    InputModule* input = nullptr;
    Dusklore::Stage* stage = nullptr;
    Dusklore::Hud* hud = nullptr;
    Slider* gauge = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    CircleCollider2D* collider = nullptr;
    EchoLocatorManager* echoes = nullptr;
    std::vector<ParticleSystem*> emitters;
    Player* player = nullptr;
};

TEST_F(PlayerTest, FacingFollowsTheWayWalkedAndSnapsUpWhenStill) {
    struct Row {
        std::vector<const char*> keys;
        float facing;
    };
    const std::vector<Row> rows = {
        {{"W"}, 0},        {{"A"}, 90},       {{"D"}, -90},    {{"S"}, 180},
        {{"W", "D"}, -45}, {{"S", "A"}, 135}, {{"W", "S"}, 0}, {{}, 0},
    };
    world.Frames(1);
    for (const Row& r : rows) {
        for (const char* k : r.keys) Key(k, true);
        world.Frames(1);
        EXPECT_NEAR(player->Rotation(), r.facing, 1e-4) << r.keys.size() << " keys";
        for (const char* k : r.keys) Key(k, false);
        world.Frames(1);
    }
}

TEST_F(PlayerTest, EachPhysicsStepMovesTheBodyByTheFramesVelocity) {
    Key("D", true);
    world.Frames(1);
    const Vector2 start = rigidbody->Position();
    world.Frames(50);
    // One second at speed 1 to the right, turned to face right.
    EXPECT_NEAR(rigidbody->Position().x - start.x, 1.0f, 0.03f);
    EXPECT_NEAR(rigidbody->Position().y, start.y, 1e-5);
    EXPECT_NEAR(rigidbody->Rotation(), -90, 1e-3);
    EXPECT_NEAR(echoes->Speed(), 1.0f, 1e-6);
    EXPECT_TRUE(player->IsMoving());
}

TEST_F(PlayerTest, WaterCapsTheSpeedBelowStealthAndStealthCapsLand) {
    Key("W", true);
    struct Row {
        bool water;
        bool turtle;
        float speed;
        float gaugeLight;  // the gauge lights up only for steps that can be heard
    };
    for (const Row& r : std::vector<Row>{{false, false, 1.0f, 2},
                                         {false, true, 0.4f, 1},
                                         {true, false, 0.3f, 1},
                                         {true, true, 0.3f, 1}}) {
        player->SetOnWater(r.water);
        hud->SetTurtle(r.turtle);
        world.Frames(1);
        EXPECT_NEAR(player->Speed(), r.speed, 1e-6) << r.water << r.turtle;
        EXPECT_EQ(echoes->OnWater, r.water);
        // The same speed reaches the HUD's stealth gauge through the stage, every frame.
        EXPECT_EQ(gauge->Value(), player->Speed()) << r.water << r.turtle;
        EXPECT_EQ(gauge->ColorMultiplier(), r.gaugeLight) << r.water << r.turtle;
    }
    Key("W", false);
    world.Frames(1);
    EXPECT_EQ(gauge->Value(), 0.0f);
}

TEST_F(PlayerTest, TheDebugLinesShowTheSpeedAndTheTilt) {
    player->debugGuiEnabled = true;
    hud->SetTurtle(true);
    Gravity(0.304f, -0.2f);
    Key("W", true);
    world.Frames(1);
    DebugOverlay overlay;
    player->OnDebugOverlay(overlay);
    ASSERT_EQ(overlay.Lines().size(), 2u);
    EXPECT_EQ(overlay.Lines()[0].text, "Speed: 0.4");
    EXPECT_EQ(overlay.Lines()[0].fontSize, 40);
    EXPECT_EQ(overlay.Lines()[1].text, "0.30 -0.20");
}

TEST_F(PlayerTest, OnAPhoneTheTiltSteersFromWhereItWasHeldAtTheStart) {
    world.Frames(1);
    player->moveWithKeyboard = false;  // Start chose the keys, as on the desktop
    Gravity(0.0f, -0.2f);              // resting in the hand, tipped towards the player
    world.Frames(1);
    EXPECT_EQ(player->Speed(), 0.0f);
    hud->SetTurtle(true);
    Gravity(0.3f, -0.2f);
    world.Frames(60);
    EXPECT_NEAR(player->Speed(), 0.4f, 1e-4);
    EXPECT_NEAR(player->Rotation(), -90, 0.01);
}

TEST_F(PlayerTest, DeathHappensOnceAndReloadsBehindABlackCoverFiveSecondsLater) {
    AddCover();
    world.Frames(1);
    player->isInvincible = true;
    player->Die();
    EXPECT_TRUE(player->IsAlive());
    EXPECT_EQ(stage->RunningSequenceCount(), 1);  // only the stage's listener fade-in
    player->isInvincible = false;
    player->Die();
    player->Die();
    EXPECT_FALSE(player->IsAlive());
    EXPECT_EQ(Dusklore::Transitioner::transitionTriggerColor.Value(), "Black");
    EXPECT_EQ(stage->RunningSequenceCount(), 2);  // and one reload, not two
    EXPECT_TRUE(emitters[3]->IsPlaying());
    EXPECT_FALSE(echoes->CanEmit);
    EXPECT_FALSE(collider->Enabled());
    // Dead is final: the keys move nothing any more.
    const Vector2 at = rigidbody->Position();
    Key("W", true);
    world.Frames(10);
    EXPECT_EQ(rigidbody->Position(), at);
    // Five seconds of the death echo with the scene in view (a frame either way for the
    // sum of 1/50 s frames), then the black cover.
    world.Frames(5 * 50 - 12);
    EXPECT_EQ(Cover().CurrentStateName(), "Clear");
    world.Frames(4);
    EXPECT_EQ(Cover().CurrentStateName(), "BlackFadeIn");
    world.Frames(25);
    const Color halfway = CoverColor();
    EXPECT_EQ(halfway.r + halfway.g + halfway.b, 0.0f);
    EXPECT_NEAR(halfway.a, 0.55f, 0.06f);
    // A second and a half after the cover starts, the stage loads anew.
    world.Frames(75 - 25 - 6);
    EXPECT_NE(world.GetScene().Find("TestGauge"), nullptr);
    world.Frames(6);
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
    EXPECT_EQ(world.GetScene().Find("TestGauge"), nullptr);
}

TEST_F(PlayerTest, WinningStopsTheWalkerAndMakesItInvincible) {
    Key("W", true);
    world.Frames(5);
    player->Win();
    EXPECT_TRUE(player->HasWon());
    EXPECT_TRUE(player->isInvincible);
    EXPECT_TRUE(emitters[4]->IsPlaying());
    EXPECT_FALSE(collider->Enabled());
    EXPECT_FALSE(hud->TimerOn());
    EXPECT_TRUE(world.Logged("Stage \"Stage1\" has no transitioner to change the scene"));
    const Vector2 at = rigidbody->Position();
    world.Frames(10);
    EXPECT_EQ(rigidbody->Position(), at);
    player->Die();
    EXPECT_TRUE(player->IsAlive());
}

}  // namespace
