/*
 * Plays touches on the clap surface and checks which emitter plays, how the clap sounds, what it
 * costs and when it is withheld. The fixture wires a whole stage; a test sets level and stock,
 * then Down, Up and Hold deliver touches and run frames of 0.02 s. The results are read straight
 * after the release through Played, Silent and MovedOrigin, along with the stock and the ad menu.
 * A longer hold picks a later emitter, and the tests around the table cover pauses, stealth mode,
 * frozen time and the clap's removal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "TestWorld.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/input/InputModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "player/Clap.h"
#include "player/OnFootstepParticleCollision.h"
#include "player/Player.h"
#include "progress/DataManager.h"
#include "stage/Hud.h"
#include "stage/IAdManager.h"
#include "stage/Stage.h"

using namespace platform;
using Dusklore::Clap;
using Dusklore::DataManager;
using Dusklore::OnFootstepParticleCollision;

namespace {

constexpr int kFps = 50;
// Must differ from each EmitterAt position, since MovedOrigin tells a moved origin by comparing it
// with this point.
constexpr Vector2 kClapAt{3, -2};
// Set before any clap, so that a quiet clap's 1.0 shows.
constexpr float kUntouchedPitch = 0.5f;

struct AdMenuStandIn : Component, Dusklore::IAdManager {
    void showInterstitual() override {}
    // Counted rather than flagged, so that opening the menu twice for one clap would fail a test.
    void ShowAdMenu() override { ++menus; }
    int menus = 0;
};

// The HUD's stealth-mode control, pressed by the finger that also begins a touch. It comes
// before the clap surface, so the switch is handled first in that frame.
struct StealthButton : Component {
    Dusklore::Hud* hud = nullptr;
    bool pressed = false;
    void Update() override {
        if (pressed) hud->ToggleTurtle();
        // Cleared in each frame, so one press toggles once and later touches in the same test
        // leave the mode alone.
        pressed = false;
    }
};

// A stage with a HUD and an ad menu, four clap emitters placed apart and the clap surface,
// wired before it wakes as a scene would wire it.
class ClapTest : public ::testing::Test {
  protected:
    ClapTest() {
        // Level and stock are static and would otherwise carry over from the test before.
        DataManager::Reset();
        Engine& engine = world.GetEngine();
        input = &engine.AddModule<InputModule>();
        input->SetTouchSupported(true);
        engine.AddModule<ParticleModule>();
        Scene& scene = world.NewScene("Test");
        stage = scene.CreateObject("Stage").AddComponent<Dusklore::Stage>();
        adMenu = scene.CreateObject("Ads").AddComponent<AdMenuStandIn>();
        stage->AdManager = adMenu;
        stage->hud = scene.CreateObject("Hud").AddComponent<Dusklore::Hud>();
        button = scene.CreateObject("StealthButton").AddComponent<StealthButton>();
        button->hud = stage->hud;
        // The clap only reaches the stage through the player, which need not walk here.
        SceneObject& body = scene.CreateObject("Player");
        // Switched off before the Player is added and left off, so it serves only as the link from
        // the clap to the stage.
        body.SetActive(false);
        auto* player = body.AddComponent<Dusklore::Player>();
        player->stage = stage;
        for (int i = 0; i < 4; ++i) {
            SceneObject& o = scene.CreateObject("Echo" + std::to_string(i));
            o.GetTransform().SetPosition(EmitterAt(i));
            auto* ps = o.AddComponent<ParticleSystem>();
            // Nothing but a clap may start an emitter, or Played would report a clap that never
            // happened. The duration of 0.05 s outlasts the single frame that Up runs, so the
            // emitter is still playing when the test looks.
            ps->playOnAwake = false;
            ps->looping = false;
            ps->duration = 0.05f;
            ps->rateOverTime = 0;
            emitters.push_back(ps);
            // emitters and origins are filled together, so an index means the same object in both.
            origins.push_back(o.AddComponent<OnFootstepParticleCollision>());
        }
        clapSound = scene.CreateObject("ClapSound").AddComponent<AudioSource>();
        clapSound->clip = AudioModule::Current()->Clip("clap");
        clapSound->SetPitch(kUntouchedPitch);
        SceneObject& surface = scene.CreateObject("Clap");
        surface.SetActive(false);
        surface.GetTransform().SetPosition(kClapAt);
        clap = surface.AddComponent<Clap>();
        clap->echolocators = emitters;
        clap->clapSound = clapSound;
        clap->player = player;
        // Switched on only after its fields are set, so that Clap finds its player, sound and
        // emitters when it wakes. The frame that follows lets the scene start up before a test
        // touches anything.
        surface.SetActive(true);
        world.Frames(1);
    }
    static Vector2 EmitterAt(int i) { return {10.0f + i, 5}; }
    // All touches land on the same spot; the finger number is what tells them apart.
    void Finger(InputEvent::Kind kind, int finger) {
        InputEvent e;
        e.kind = kind;
        e.x = 100;
        e.y = 200;
        input->DeliverTouch(e, finger);
    }
    // Runs no frame itself, so a test can set up more before the touch is seen.
    void Down(int finger = 0) { Finger(InputEvent::Kind::TouchDown, finger); }
    // Lifts the finger and runs the frame that sees it lifted.
    void Up(int finger = 0) {
        Finger(InputEvent::Kind::TouchUp, finger);
        world.Frames(1);
    }
    // A finger held `seconds` of game time, then lifted.
    void Hold(float seconds) {
        Down();
        // Rounded to whole frames: 0.3 s is 15 frames and 0.7 s is 35.
        world.Frames(std::lround(seconds * kFps));
        Up();
    }
    // The one emitter playing, -1 for none.
    int Played() const {
        int played = -1;
        for (int i = 0; i < 4; ++i) {
            if (!emitters[i]->IsPlaying()) continue;
            // Fails the test from within the helper, so a caller that compares only the index
            // still notices a second emitter.
            EXPECT_EQ(played, -1) << "emitters " << played << " and " << i << " both played";
            played = i;
        }
        return played;
    }
    // The one emitter whose echo origin is the clap's, -1 for none; the others stay put.
    int MovedOrigin() const {
        int moved = -1;
        for (int i = 0; i < 4; ++i) {
            if (origins[i]->particleOrigin == kClapAt) {
                moved = i;
            } else {
                // An origin that did not take the clap's position must still be at its own
                // emitter.
                EXPECT_EQ(origins[i]->particleOrigin, EmitterAt(i)) << "origin " << i;
            }
        }
        return moved;
    }
    bool Silent() const { return clapSound->OneShotVolumeScales().empty(); }

    testkit::TestWorld world{kFps};
    InputModule* input = nullptr;
    Dusklore::Stage* stage = nullptr;
    AdMenuStandIn* adMenu = nullptr;
    StealthButton* button = nullptr;
    std::vector<ParticleSystem*> emitters;
    std::vector<OnFootstepParticleCollision*> origins;
    AudioSource* clapSound = nullptr;
    Clap* clap = nullptr;
};

// The first three fields are the input and the rest is what must come of it. In rows without a
// clap, pitch is the untouched value and stockAfter equals stock.
struct HoldCase {
    float hold;
    int level;
    int stock;
    int emitter;  // -1: no clap
    float pitch;
    float volume;  // of the one-shot; 0: none
    // False for the quiet clap as well: emitter 0 plays, but its origin stays where it was.
    bool originMoved;
    int stockAfter;
    bool adMenu;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the same namespace as
// HoldCase.
void PrintTo(const HoldCase& c, std::ostream* os) {
    *os << c.hold << " s on level " << c.level << " with " << c.stock << " claps";
}

// WithParamInterface adds the parameter without a second Test base, so the plain ClapTest tests
// and these can share one fixture.
class ClapHolds : public ClapTest, public ::testing::WithParamInterface<HoldCase> {};

// From level 3 on, a loud clap takes one from the stock. A hold of 0.7 s on level 3 with 3 claps
// plays emitter 1 at pitch 0.75 and leaves 2. With none in stock the ad menu opens, the stage
// pauses and no clap sounds. On level 2 the same hold is free, and the quiet clap of 0.3 s is free
// on all the levels tested.
TEST_P(ClapHolds, TheHoldPicksTheClapAndLoudClapsCostFromTheThirdStage) {
    const HoldCase& c = GetParam();
    DataManager::SetCurrentLevel(c.level);
    DataManager::SetClaps(c.stock);
    Hold(c.hold);
    EXPECT_EQ(Played(), c.emitter);
    EXPECT_FLOAT_EQ(clapSound->pitch, c.pitch);
    if (c.volume > 0) {
        // Compares the whole list, so a second one-shot would fail even at the right volume.
        EXPECT_EQ(clapSound->OneShotVolumeScales(), std::vector<float>{c.volume});
    } else {
        EXPECT_TRUE(Silent());
    }
    EXPECT_EQ(MovedOrigin(), c.originMoved ? c.emitter : -1);
    EXPECT_EQ(DataManager::Claps(), c.stockAfter);
    EXPECT_EQ(adMenu->menus, c.adMenu ? 1 : 0);
    EXPECT_EQ(stage->IsPaused(), c.adMenu);
}

// The pitch left as it was: no clap sounded.
constexpr float U = kUntouchedPitch;

// clang-format off
INSTANTIATE_TEST_SUITE_P(Holds, ClapHolds, ::testing::Values(
    //       hold level stock  emitter pitch volume  moved stock  menu
    HoldCase{0.1f, 2, 0,       -1, U,     0,     false, 0, false},
    HoldCase{0.1f, 2, 3,       -1, U,     0,     false, 3, false},
    HoldCase{0.1f, 3, 0,       -1, U,     0,     false, 0, false},
    HoldCase{0.1f, 3, 3,       -1, U,     0,     false, 3, false},
    HoldCase{0.1f, 5, 0,       -1, U,     0,     false, 0, false},
    HoldCase{0.1f, 5, 3,       -1, U,     0,     false, 3, false},
    HoldCase{0.3f, 2, 0,        0, 1.0f,  0.25f, false, 0, false},
    HoldCase{0.3f, 2, 3,        0, 1.0f,  0.25f, false, 3, false},
    HoldCase{0.3f, 3, 0,        0, 1.0f,  0.25f, false, 0, false},
    HoldCase{0.3f, 3, 3,        0, 1.0f,  0.25f, false, 3, false},
    HoldCase{0.3f, 5, 0,        0, 1.0f,  0.25f, false, 0, false},
    HoldCase{0.3f, 5, 3,        0, 1.0f,  0.25f, false, 3, false},
    HoldCase{0.7f, 2, 0,        1, 0.75f, 0.5f,  true,  0, false},
    HoldCase{0.7f, 2, 3,        1, 0.75f, 0.5f,  true,  3, false},
    HoldCase{0.7f, 3, 0,       -1, U,     0,     false, 0, true},
    HoldCase{0.7f, 3, 3,        1, 0.75f, 0.5f,  true,  2, false},
    HoldCase{0.7f, 5, 0,       -1, U,     0,     false, 0, true},
    HoldCase{0.7f, 5, 3,        1, 0.75f, 0.5f,  true,  2, false},
    HoldCase{1.2f, 2, 0,        2, 0.7f,  0.75f, true,  0, false},
    HoldCase{1.2f, 2, 3,        2, 0.7f,  0.75f, true,  3, false},
    HoldCase{1.2f, 3, 0,       -1, U,     0,     false, 0, true},
    HoldCase{1.2f, 3, 3,        2, 0.7f,  0.75f, true,  2, false},
    HoldCase{1.2f, 5, 0,       -1, U,     0,     false, 0, true},
    HoldCase{1.2f, 5, 3,        2, 0.7f,  0.75f, true,  2, false},
    HoldCase{2.0f, 2, 0,        3, 0.7f,  1.0f,  true,  0, false},
    HoldCase{2.0f, 2, 3,        3, 0.7f,  1.0f,  true,  3, false},
    HoldCase{2.0f, 3, 0,       -1, U,     0,     false, 0, true},
    HoldCase{2.0f, 3, 3,        3, 0.7f,  1.0f,  true,  2, false},
    HoldCase{2.0f, 5, 0,       -1, U,     0,     false, 0, true},
    HoldCase{2.0f, 5, 3,        3, 0.7f,  1.0f,  true,  2, false}),
    [](const ::testing::TestParamInfo<HoldCase>& info) {
        // Test names may not contain a dot, so the hold is split into whole seconds and tenths:
        // 0.3 s on level 2 with no stock becomes Hold0_3sLevel2Stock0.
        const long tenths = std::lround(info.param.hold * 10);
        return "Hold" + std::to_string(tenths / 10) + "_" + std::to_string(tenths % 10) +
               "sLevel" + std::to_string(info.param.level) + "Stock" +
               std::to_string(info.param.stock);
    });
// clang-format on

TEST_F(ClapTest, ALongHoldWithFewerEmittersUsesTheStrongestThere) {
    // Shortens the clap's own list; the fixture still watches all four emitters, so a wrongly
    // played fourth would show. A hold of 2 s falls back to index 2 and takes that emitter's
    // volume of 0.75, not 1.0.
    clap->echolocators.resize(3);
    DataManager::SetCurrentLevel(5);
    DataManager::SetClaps(3);
    Hold(2.0f);
    EXPECT_EQ(Played(), 2);
    EXPECT_FLOAT_EQ(clapSound->pitch, 0.7f);
    EXPECT_EQ(clapSound->OneShotVolumeScales(), std::vector<float>{0.75f});
    EXPECT_EQ(MovedOrigin(), 2);
    EXPECT_EQ(DataManager::Claps(), 2);
}

TEST_F(ClapTest, AReleaseWhilePausedMakesNoClapAndTheNextTouchStartsAfresh) {
    DataManager::SetCurrentLevel(5);
    DataManager::SetClaps(3);
    Down(0);
    // 60 frames are 1.2 s, long enough for a loud clap if the release were not made during the
    // pause.
    world.Frames(60);
    Down(1);
    world.Frames(1);
    stage->Pause();
    Up(0);
    EXPECT_EQ(Played(), -1);
    EXPECT_TRUE(Silent());
    stage->Resume();
    // The second finger is now the first touch, but it never began a clap.
    world.Frames(10);
    Up(1);
    EXPECT_EQ(Played(), -1);
    EXPECT_TRUE(Silent());
    EXPECT_EQ(DataManager::Claps(), 3);
    // Timed from its own beginning: a quiet clap, not the rest of a long hold.
    Hold(0.3f);
    EXPECT_EQ(Played(), 0);
    EXPECT_EQ(clapSound->OneShotVolumeScales(), std::vector<float>{0.25f});
    // Neither the swallowed releases nor the quiet clap has cost anything.
    EXPECT_EQ(DataManager::Claps(), 3);
}

TEST_F(ClapTest, SwitchingStealthModeDuringATouchCancelsItsClap) {
    DataManager::SetCurrentLevel(5);
    DataManager::SetClaps(3);
    // Switches on, sets on again, then switches off. Setting the mode cancels the touch even when
    // the value stays the same.
    for (bool turtle : {true, true, false}) {
        Down();
        world.Frames(40);
        stage->hud->SetTurtle(turtle);  // also when it was on already
        // The touch lasts 1.2 s in all, with 0.4 s of it after the switch. Merely restarting the
        // timer at the switch would still give a clap, so the touch has to be dropped for good.
        world.Frames(20);
        Up();
        EXPECT_EQ(Played(), -1) << turtle;
        EXPECT_TRUE(Silent());
    }
    EXPECT_EQ(DataManager::Claps(), 3);
    Hold(1.2f);
    EXPECT_EQ(Played(), 2);
}

TEST_F(ClapTest, TheTouchThatSwitchesStealthModeNeverClaps) {
    DataManager::SetCurrentLevel(2);
    // The button was created before the clap surface and toggles in the frame in which the touch
    // begins.
    button->pressed = true;
    Hold(0.7f);
    EXPECT_TRUE(stage->hud->Turtle());
    EXPECT_EQ(Played(), -1);
    EXPECT_TRUE(Silent());
    // Stealth mode is still on here, so it is the switching touch that is refused and not claps in
    // that mode.
    Hold(0.7f);
    EXPECT_EQ(Played(), 1);
}

TEST_F(ClapTest, AGoneClapNoLongerListensToTheHud) {
    Dusklore::Hud& hud = *stage->hud;
    EXPECT_EQ(hud.OnTurtleSet.HandlerCount(), 2);  // the do-nothing one and the clap's
    clap->GetScene().Destroy(clap->Object());
    // Lets the destruction take effect. From here on the fixture's clap pointer must not be used.
    world.Frames(1);
    EXPECT_EQ(hud.OnTurtleSet.HandlerCount(), 1);
    hud.SetTurtle(true);
    EXPECT_TRUE(hud.Turtle());
}

TEST_F(ClapTest, TheHoldCountsOnlyGameTime) {
    DataManager::SetCurrentLevel(5);
    DataManager::SetClaps(3);
    Down();
    world.Frames(5);
    Time::SetTimeScale(0);
    // Game time adds up to 5 + 10 frames, or 0.3 s, which is a quiet clap. Counting the frozen two
    // seconds would make it 2.3 s and play emitter 3.
    world.Seconds(2);
    Time::SetTimeScale(1);
    world.Frames(10);
    Up();
    EXPECT_EQ(Played(), 0);
    EXPECT_FLOAT_EQ(clapSound->pitch, 1.0f);
}

}  // namespace
