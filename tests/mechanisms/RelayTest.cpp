/*
 * Checks contact-driven mechanisms in two ways: by walking a player through a scene file, and by
 * sending bodies at boxes built in code. The scene tests share one driver, which holds down a key,
 * runs frames until a condition is met and then reads lamps, particles, sounds or game time. The
 * built tests isolate one component and vary the contact kind or the layer. The last groups feed
 * scene text to the loader, first broken text whose error must match word for word, then text with
 * unset references that must load and run.
 */
#include <gtest/gtest.h>

#include <string>

#include "SceneDriver.h"
#include "TestWorld.h"
#include "mechanisms/InvokeOnCollision.h"
#include "mechanisms/PlayColliderSound.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "player/Player.h"
#include "shared/ILiveable.h"

using namespace platform;
using Dusklore::InvokeOnCollision;
using Dusklore::PlayColliderSound;
using Flags = Dusklore::PlayColliderSound::CollisionFlags;

namespace {

// The fixture: a bell east of the player that rings for the player's layer, a relay north that
// lights a lamp and shows a flash that hides itself, and a mechanism south that starts a door's
// animation.
class RelayTest : public ::testing::Test {
  protected:
    // A load error is recorded with EXPECT because ASSERT returns from its function and cannot be
    // used in a constructor. The one frame lets the scene's components start before a test reads
    // or moves anything.
    RelayTest() {
        EXPECT_EQ(stage.LoadError(), "");
        stage.Frames(1);
    }
    // The condition is tested before each frame, so one that already holds costs no frames and
    // returns 0. Giving up after the limit is not reported as a failure: callers must check the
    // condition again themselves, as the tests do right after the walk.
    template <typename F>
    int WalkUntil(const std::string& key, F done, int limit = 300) {
        stage.Key(key, true);
        int frames = 0;
        for (; frames < limit && !done(); ++frames) stage.Frames(1);
        stage.Key(key, false);
        return frames;
    }
    Vector2 PlayerAt() { return stage.Get<Dusklore::Player>("Player").GetTransform().Position(); }
    // A body on layer 9 (not the player's) with a circle, parked far off.
    SceneObject& Creature() {
        // The scene owns the object; the reference is for moving it about later. Layer and parking
        // place are set before the body and circle are added, so it does not first appear among
        // the mechanisms.
        SceneObject& o = stage.GetScene().CreateObject("Creature");
        o.SetLayer(9);
        o.GetTransform().SetPosition({-5, 5});
        o.AddComponent<Rigidbody2D>();
        o.AddComponent<CircleCollider2D>()->radius = 0.15f;
        return o;
    }

    // The test framework builds a new fixture for each test, so each one begins with a freshly
    // loaded scene: lamp off, flash hidden, door still.
    testkit::SceneDriver stage{"Relays", "Relays.json"};
};

TEST_F(RelayTest, RelayCallsItsListenersWithTheirArgumentsForThePlayersLayerOnly) {
    SpriteRenderer& lamp = stage.Get<SpriteRenderer>("Lamp");
    SceneObject& flash = *stage.GetScene().Find("Flash");
    SceneObject& creature = Creature();
    stage.Frames(1);
    // The creature is put straight onto the relay, and five frames give the contact time to be
    // noticed. This has to come before the walk, since a lamp already lit by the player could no
    // longer show that the creature was ignored.
    creature.GetTransform().SetPosition({0, 1.2f});
    stage.Frames(5);
    EXPECT_FALSE(lamp.Enabled()) << "a creature's layer is outside the mask";
    EXPECT_FALSE(flash.ActiveSelf());
    // Moved away again so that the lamp can be lit by nobody but the player.
    creature.GetTransform().SetPosition({-5, 5});
    WalkUntil("W", [&] { return lamp.Enabled(); });
    EXPECT_TRUE(lamp.Enabled());
    EXPECT_TRUE(flash.ActiveSelf());
    // The flash hides itself in the first frame more than a second after it was shown.
    const double shown = Time::GameTime();
    while (flash.ActiveSelf()) stage.Frames(1);
    // The pair of bounds pins the hiding to one frame: not at exactly 1.0, and at most 0.021
    // later. Hiding at 1.02 passes, at 1.04 it fails.
    EXPECT_GT(Time::GameTime() - shown, 1.0);
    EXPECT_LE(Time::GameTime() - shown, 1.0 + 0.021);
    // Leaving turns the lamp off with the exit listener's argument.
    WalkUntil("S", [&] { return !lamp.Enabled(); });
    EXPECT_FALSE(lamp.Enabled());
    // Being south of the relay's middle shows that the lamp went out because the player turned
    // back, not because it walked out on the far side.
    EXPECT_LT(PlayerAt().y, 1.2f);
}

TEST_F(RelayTest, FlashStaysShownWhileTheGameIsPaused) {
    SceneObject& flash = *stage.GetScene().Find("Flash");
    // Shown directly instead of through the relay, so the timing depends on the flash alone. No
    // frame runs between this and the pause, so none of its second is used up beforehand.
    flash.SetActive(true);
    Time::SetTimeScale(0);
    stage.Seconds(3);
    EXPECT_TRUE(flash.ActiveSelf());
    Time::SetTimeScale(1);
    // Slightly more than the one second of game time the flash lasts. Had the three paused seconds
    // counted, it would have been gone at the check above.
    stage.Seconds(1.1);
    EXPECT_FALSE(flash.ActiveSelf());
}

TEST_F(RelayTest, BellEchoesOnEveryTouchButRingsOnceWhileSounding) {
    AudioSource& bell = stage.Get<AudioSource>("Bell");
    ParticleSystem& echo = stage.Get<ParticleSystem>("Bell/Echo");
    int plays = 0;
    for (int touch = 0; touch < 2; ++touch) {
        const int before = echo.ParticleCount();
        // A growing particle count marks the moment of touch. It is compared with the count from
        // before this walk because the first burst is still there on the second round.
        WalkUntil("D", [&] { return echo.ParticleCount() > before; });
        if (echo.ParticleCount() > before) ++plays;
        EXPECT_TRUE(bell.IsPlaying());
        // The player has to get clear of the bell, or the next walk would continue the old contact
        // instead of making a new one.
        WalkUntil("A", [&] { return PlayerAt().x < 0.4f; });
        stage.Frames(10);
    }
    EXPECT_EQ(plays, 2);
    // The total also relies on the first ten particles outliving the walk away and back.
    EXPECT_EQ(echo.ParticleCount(), 20) << "two bursts of ten";
    // One ring, from the start: its own clip is played, not layered.
    EXPECT_TRUE(bell.OneShotVolumeScales().empty());
    EXPECT_TRUE(bell.IsPlaying());
}

TEST_F(RelayTest, AnimationStartsTwoSecondsAfterThePlayerComesNotForOthers) {
    Animator& door = stage.Get<Animator>("Door");
    SceneObject& creature = Creature();
    stage.Frames(1);
    creature.GetTransform().SetPosition({0, -1.2f});
    // Longer than the two-second delay, so a countdown wrongly begun by the creature would have
    // enabled the door by now.
    stage.Seconds(3);
    EXPECT_FALSE(door.Enabled());
    creature.GetTransform().SetPosition({-5, 5});
    // The position only approximates the moment of entry, which is why the delay is checked to
    // within 0.1 rather than to a single frame.
    WalkUntil("S", [&] { return PlayerAt().y < -0.7f; });
    const double entered = Time::GameTime();
    while (!door.Enabled() && Time::GameTime() - entered < 3) stage.Frames(1);
    EXPECT_TRUE(door.Enabled());
    EXPECT_NEAR(Time::GameTime() - entered, 2.0, 0.1);
}

// A collision sound on a static box, touched by a body that moves through or into it.
struct SoundCase {
    const char* name;
    bool trigger;
    Flags type;
    int layer;
    bool plays;
};

class ColliderSound : public ::testing::TestWithParam<SoundCase> {};

TEST_P(ColliderSound, PlaysForItsKindOfContactAndLayersOnly) {
    const SoundCase& c = GetParam();
    testkit::TestWorld world;
    world.GetEngine().AddModule<PhysicsWorld>();
    world.GetEngine().AddModule<ParticleModule>();
    Scene& scene = world.NewScene();
    SceneObject& box = scene.CreateObject("Box");
    box.AddComponent<BoxCollider2D>()->isTrigger = c.trigger;
    auto* sound = box.AddComponent<AudioSource>();
    // 5000 samples at 1000 a second make five seconds of sound, long enough to be still playing
    // when it is checked after the last frame.
    sound->clip = AudioClip::FromSamples("s", 1000, 1, std::vector<std::int16_t>(5000, 1)).clip;
    auto* pcs = box.AddComponent<PlayColliderSound>();
    pcs->collisionType = c.type;
    // Only bit 8 is set. A body on layer 8 gives 256 & 256 and is heard; one on layer 9 gives 512
    // & 256, which is 0, and is not.
    pcs->layermask.value = 1u << 8;
    pcs->sound = sound;
    SceneObject& ball = scene.CreateObject("Ball");
    ball.SetLayer(c.layer);
    ball.GetTransform().SetPosition({-3, 0});
    // The motion is the same in all cases. The silent ones mean something because the sounding
    // ones prove that the ball does reach the box.
    ball.AddComponent<Rigidbody2D>()->SetVelocity({4, 0});
    ball.AddComponent<CircleCollider2D>()->radius = 0.2f;
    world.Frames(40);
    EXPECT_EQ(sound->IsPlaying(), c.plays);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColliderSound,
    ::testing::Values(SoundCase{"ContactOnAContactSound", false, Flags::OnCollisonEnter, 8, true},
                      SoundCase{"EntryOnAnEntrySound", true, Flags::OnTriggerEnter, 8, true},
                      // Each kind ignores the other.
                      SoundCase{"EntryOnAContactSound", true, Flags::OnCollisonEnter, 8, false},
                      SoundCase{"ContactOnAnEntrySound", false, Flags::OnTriggerEnter, 8, false},
                      // A layer outside the mask.
                      SoundCase{"OtherLayer", false, Flags::OnCollisonEnter, 9, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the events of a relay on a static box as a body passes through or bounces off it.
TEST(InvokeOnCollisionMoments, EachMomentRaisesOnlyItsOwnEventOnEveryLayer) {
    for (bool trigger : {true, false}) {
        SCOPED_TRACE(trigger ? "trigger" : "solid");
        testkit::TestWorld world;
        world.GetEngine().AddModule<PhysicsWorld>();
        Scene& scene = world.NewScene();
        SceneObject& box = scene.CreateObject("Box");
        box.AddComponent<BoxCollider2D>()->isTrigger = trigger;
        auto* relay = box.AddComponent<InvokeOnCollision>();
        // In order: trigger entered, trigger left, collision begun, collision ended.
        int counts[4] = {0, 0, 0, 0};
        relay->m_onTriggerEnter.AddListener([&] { ++counts[0]; });
        relay->m_onTriggerExit.AddListener([&] { ++counts[1]; });
        relay->m_onCollisionEnter.AddListener([&] { ++counts[2]; });
        relay->m_onCollisionExit.AddListener([&] { ++counts[3]; });
        SceneObject& ball = scene.CreateObject("Ball");
        // The relay's mask is left at its initial value, so a high layer such as this one must be
        // accepted without any setup.
        ball.SetLayer(31);
        ball.GetTransform().SetPosition({-3, 0});
        ball.AddComponent<Rigidbody2D>()->SetVelocity({6, 0});
        ball.AddComponent<CircleCollider2D>()->radius = 0.2f;
        world.Frames(50);
        // Back the way it came: out of the trigger, or off the solid box it came to rest on.
        ball.GetComponent<Rigidbody2D>()->SetVelocity({-6, 0});
        world.Frames(50);
        // Through the trigger and back through it again.
        EXPECT_EQ(counts[0], trigger ? 2 : 0);
        EXPECT_EQ(counts[1], trigger ? 2 : 0);
        EXPECT_EQ(counts[2], trigger ? 0 : 1);
        EXPECT_EQ(counts[3], trigger ? 0 : 1);
    }
}

struct BadRelay {
    const char* name;
    // The scene text to parse, and below it the complete error expected, not a fragment of it.
    const char* text;
    const char* message;
};

class BadMechanismScene : public ::testing::TestWithParam<BadRelay> {};

TEST_P(BadMechanismScene, IsRefusedWithOneMessageNamingTheFileAndPlace) {
    testkit::TestWorld world;
    auto scene = SceneLoader::Parse(GetParam().text, "Mechanisms.json", "Mechanisms");
    // Stops here if the text was accepted, because there would be no error to read.
    ASSERT_FALSE(scene);
    EXPECT_EQ(scene.Error(), GetParam().message);
}

// Messages go from the outside in: file, object index and name, component index, field, then the
// faulty element. With "GateA" present and "GateB" missing, the blame falls on Openables[1], not
// on the whole list. Naming "SceneObject" as the component addresses the target object itself, and
// enumerator names must match exactly.
INSTANTIATE_TEST_SUITE_P(
    Files, BadMechanismScene,
    ::testing::Values(
        BadRelay{"UnknownOperation",
                 R"({"objects": [{"name": "Relay", "components": [{"class": "InvokeOnCollision",
                     "m_onTriggerEnter": [{"target": "Lamp", "component": "SpriteRenderer", "operation": "Glow"}]}]},
                     {"name": "Lamp", "components": [{"class": "SpriteRenderer"}]}]})",
                 "Mechanisms.json: objects[0] \"Relay\" components[0] "
                 "InvokeOnCollision.m_onTriggerEnter: "
                 "[0]: SpriteRenderer has no operation \"Glow\""},
        BadRelay{"ArgumentOfTheWrongType",
                 R"({"objects": [{"name": "Relay", "components": [{"class": "InvokeOnCollision",
                     "m_onCollisionExit": [{"target": "Gate", "component": "Gate", "operation": "Open", "argument": 1}]}]},
                     {"name": "Gate", "components": [{"class": "Gate"}]}]})",
                 "Mechanisms.json: objects[0] \"Relay\" components[0] "
                 "InvokeOnCollision.m_onCollisionExit: "
                 "[0] argument: expected true or false, got 1"},
        BadRelay{"ObjectOperationOfTheWrongType",
                 R"({"objects": [{"name": "Relay", "components": [{"class": "InvokeOnCollision",
                     "m_onTriggerExit": [{"target": "Relay", "component": "SceneObject", "operation": "SetActive", "argument": "no"}]}]}]})",
                 "Mechanisms.json: objects[0] \"Relay\" components[0] "
                 "InvokeOnCollision.m_onTriggerExit: "
                 "[0] argument: expected true or false, got \"no\""},
        BadRelay{
            "SwitchWithAMissingGate",
            R"({"objects": [{"name": "Switch", "components": [{"class": "Switch", "Openables": ["GateA", "GateB"]}]},
                     {"name": "GateA", "components": [{"class": "Gate"}]}]})",
            "Mechanisms.json: objects[0] \"Switch\" components[0] Switch.Openables[1]: no object "
            "\"GateB\""},
        BadRelay{
            "SwitchNamingSomethingNotOpenable",
            R"({"objects": [{"name": "Switch", "components": [{"class": "Switch", "Openables": ["Rock"]}]},
                     {"name": "Rock", "components": [{"class": "Boulder"}]}]})",
            "Mechanisms.json: objects[0] \"Switch\" components[0] Switch.Openables[0]: object "
            "\"Rock\" has no matching component"},
        BadRelay{
            "UnknownCollisionType",
            R"({"objects": [{"name": "Bell", "components": [{"class": "PlayColliderSound", "collisionType": "OnCollisionEnter"}]}]})",
            "Mechanisms.json: objects[0] \"Bell\" components[0] PlayColliderSound.collisionType: "
            "unknown value \"OnCollisionEnter\""}),
    [](const auto& info) { return std::string(info.param.name); });

// Living, whatever befalls it.
struct Undying : Component, Dusklore::ILiveable {
    // Staying alive after Die means the kill zone may strike repeatedly, so the test asks for more
    // than zero deaths instead of exactly one.
    bool IsAlive() override { return true; }
    void Die() override { ++deaths; }
    void Win() override {}
    int deaths = 0;
};

TEST(OptionalReferences, UnsetOnesAreSkipped) {
    testkit::TestWorld world;
    // References are left unset in two ways, by an explicit null and by omitting the field, and
    // both must load.
    auto scene = SceneLoader::Parse(
        R"({"objects": [{"name": "Trap", "components": [
            {"class": "EnableAnimationOnTriggerEnter"},
            {"class": "PlayColliderSound", "sound": null, "Echolocator": null, "collisionType": "OnTriggerEnter"},
            {"class": "BoxCollider2D", "isTrigger": true}, {"class": "KillZone"},
            {"class": "Gate"}, {"class": "Switch"}, {"class": "WindStream"},
            {"class": "IntermittantWindPocket"}, {"class": "LoopAmbience"}, {"class": "RandomEmit"}]}]})",
        "Optional.json", "Optional");
    // Must stop on failure, since the scene is moved out of the result below.
    ASSERT_TRUE(scene) << scene.Error();
    world.GetEngine().AddModule<PhysicsWorld>();
    Scene& s = world.GetEngine().SetScene(std::move(*scene));
    // Something living walks in: the missing sounds are passed over, not played.
    SceneObject& walker = s.CreateObject("Walker");
    // Neither object is given a position, so the walker starts right on the trap and needs no
    // velocity.
    walker.AddComponent<Rigidbody2D>();
    walker.AddComponent<CircleCollider2D>();
    auto* life = walker.AddComponent<Undying>();
    world.Frames(200);
    // Guards against an empty pass: without a contact, the unset sound and echo would never have
    // been reached.
    EXPECT_GT(life->deaths, 0) << "the walker never came in";
}

}  // namespace
