#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameStart.h"
#include "SavedStage.h"
#include "TestWorld.h"
#include "platform/EngineModules.h"
#include "platform/core/Scene.h"
#include "platform/input/InputModule.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputScriptModule.h"
#include "platform/particles/ParticleModule.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Slider.h"
#include "player/Clap.h"
#include "player/Player.h"
#include "progress/DataManager.h"
#include "shared/ILiveable.h"
#include "stage/BadgeCollected.h"
#include "stage/Hud.h"
#include "stage/Stage.h"

using namespace platform;
using Dusklore::DataManager;
using Dusklore::Player;
using Dusklore::StageData;

namespace {

// Kills whatever living thing walks into it; stands in for the hazards of later stages.
struct KillVolume : Component {
    void OnTriggerEnter(Collider2D& other) override {
        if (auto* liveable = other.Object().GetComponent<Dusklore::ILiveable>()) liveable->Die();
    }
};

// The game as the executable runs it headless, on the shipped scenes, fed by a walk script
// (or by events the test sends when it names none).
class Playthrough : public ::testing::Test {
  protected:
    void Start(const std::string& scriptFile, const std::string& scene) {
        EngineModuleOptions modules;
        if (!scriptFile.empty()) {
            auto script =
                InputScript::Load(std::string(DUSKLORE_PLAYTHROUGH_DIR) + "/" + scriptFile);
            ASSERT_TRUE(script) << script.Error();
            modules.script = std::move(*script);
        }
        input = testkit::StartGame(world, scene, std::move(modules));
        ASSERT_NE(input, nullptr);
    }
    Player* ThePlayer() { return world.GetScene().FindComponent<Player>(); }
    static StageData Saved(int level) { return testkit::SavedStage(level); }
    // A short tap with the mouse, as the desktop build takes a finger.
    void Tap(Vector2 screen) {
        for (const InputEvent::Kind kind :
             {InputEvent::Kind::MouseDown, InputEvent::Kind::MouseUp}) {
            InputEvent e;
            e.kind = kind;
            e.x = screen.x;
            e.y = screen.y;
            input->Deliver(e);
            world.Frames(2);
        }
    }

    testkit::TestWorld world{50};
    InputModule* input = nullptr;
};

TEST_F(Playthrough, WalkingStageOneToItsExitCompletesItAndMovesOnToStageTwo) {
    Start("stage1-walk.input", "Stage1");
    EXPECT_TRUE(world.Logged("saving stage: 1"));
    EXPECT_EQ(Saved(1).attempts, 1);
    world.Seconds(3);
    Player* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    // Walking up the corridor at full speed: the HUD's stealth gauge shows it, lit.
    ASSERT_NE(player->stage->hud->stealthSlider, nullptr);
    EXPECT_EQ(player->Speed(), 1.0f);
    EXPECT_EQ(player->stage->hud->stealthSlider->Value(), 1.0f);
    EXPECT_EQ(player->stage->hud->stealthSlider->ColorMultiplier(), 2.0f);
    world.Seconds(4.3);
    EXPECT_TRUE(player->IsAlive());
    EXPECT_FALSE(player->HasWon());

    // The walk reaches the exit well before the script ends.
    for (int i = 0; i < 20 * 50 && !player->HasWon(); ++i) world.Frames(1);
    ASSERT_TRUE(player->HasWon()) << "the walk never reached the exit";
    EXPECT_TRUE(world.Logged("success Time True"));
    const StageData saved = Saved(1);
    EXPECT_TRUE(saved.completed);
    EXPECT_EQ(saved.attempts, 1);
    EXPECT_GT(saved.timeElapsed, 10.0f);
    EXPECT_LT(saved.timeElapsed, 20.0f);
    ASSERT_GT(saved.achievements->Count(), 0u);
    EXPECT_TRUE((*saved.achievements)[0].completed);
    EXPECT_EQ(Preferences::GetInt("current_level", 0), 1);

    // Three seconds, then the white cover for two, then the next stage.
    world.Seconds(4.9);
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
    world.Seconds(0.2);
    EXPECT_EQ(world.GetScene().Name(), "Stage2");
    EXPECT_TRUE(world.Logged("saving stage: 2"));
    EXPECT_EQ(Preferences::GetInt("current_level", 0), 2);
    EXPECT_EQ(Preferences::GetInt("highest_level", 0), 2);
    EXPECT_EQ(Saved(2).attempts, 1);
    EXPECT_TRUE(Saved(1).completed);

    // The whole story in the log, so that any change of behaviour on the way shows here.
    const std::vector<std::string> story = {
        "There is no save data yet. Getting default data", "saving stage: 1",
        // The local test ads are not ready yet.
        "Video ad not ready or stage is not after 3rd", "setting transition text",
        "touches suppported: False",  // the clap
        "success Time True", "saving stage: 1", "saving stage: 2",
        // The local test ads are ready by now, but stage 2 is too early for an interstitial.
        "elapsed seconds: 86400", "Video ad not ready or stage is not after 3rd",
        "setting transition text",
        "touches suppported: False",  // the clap
        "touches suppported: False",  // the secret
    };
    EXPECT_EQ(world.LogLines(), story);
}

// The buttons of the HUD take their taps, and none of those taps is also a clap.
TEST_F(Playthrough, TapsOnTheHudButtonsDoNotClap) {
    Start("hud-taps.input", "Stage1");
    Player* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    auto* clap = world.GetScene().FindComponent<Dusklore::Clap>();
    ASSERT_NE(clap, nullptr);
    ASSERT_EQ(clap->echolocators.size(), 4u);
    const auto clapped = [&] {
        int particles = 0;
        for (const ParticleSystem* e : clap->echolocators) particles += e->ParticleCount();
        return particles > 0;
    };
    Dusklore::Stage& stage = *player->stage;
    ASSERT_NE(stage.hud, nullptr);

    world.Seconds(1.4);
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_FALSE(clapped()) << "pause";
    world.Seconds(1.0);
    EXPECT_FALSE(stage.IsPaused());
    EXPECT_FALSE(clapped()) << "resume";
    world.Seconds(1.0);
    EXPECT_TRUE(stage.hud->Turtle());
    EXPECT_FALSE(clapped()) << "stealth";
    world.Seconds(1.0);
    EXPECT_TRUE(clap->echolocators[0]->ParticleCount() > 0) << "the tap in the room was no clap";
}

// Stage 2's secret as its scene wires it: a tap on it reaches the player, which attempts the
// stage's Secret badge (and no other), and the Secret pop-up shows.
TEST_F(Playthrough, TappingStageTwosSecretEarnsItsSecretBadge) {
    Start("", "Stage2");
    Player* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    SceneObject* secret = world.GetScene().Find("Secret");
    ASSERT_NE(secret, nullptr);
    // Stand beside it and let the camera follow there.
    player->GetTransform().SetPosition(secret->GetTransform().Position() + Vector2(0, -0.6f));
    world.Seconds(2);
    Camera* camera = Camera::Main();
    ASSERT_NE(camera, nullptr);
    Tap(camera->WorldToScreen(secret->GetTransform().Position()));

    EXPECT_TRUE(world.Logged("success Secret True"));
    EXPECT_FALSE(world.Logged("success Friend False"));
    const StageData* record = DataManager::GetStageData("Stage2");
    ASSERT_NE(record, nullptr);
    ASSERT_TRUE(record->achievements);
    bool secretEarned = false;
    for (const Dusklore::Achievement& a : *record->achievements) {
        if (a.kind == Dusklore::Achievement::KIND::Secret)
            secretEarned = a.completed;
        else
            EXPECT_FALSE(a.completed) << static_cast<int>(a.kind);
    }
    EXPECT_TRUE(secretEarned);
    EXPECT_TRUE(player->stage->badgeCollected->Secret->ActiveSelf());
    EXPECT_FALSE(player->stage->badgeCollected->Friend->ActiveSelf());
}

TEST_F(Playthrough, WalkingIntoAKillVolumeReloadsTheStageAfterTheDeathEcho) {
    Start("stage1-walk.input", "Stage1");
    // Halfway up the first corridor, across its whole width.
    auto& volume = world.GetScene().CreateObject("KillVolume");
    Player* player = ThePlayer();
    ASSERT_NE(player, nullptr);
    volume.GetTransform().SetPosition(player->GetTransform().Position() + Vector2(0.25f, 2.5f));
    auto* box = volume.AddComponent<BoxCollider2D>();
    box->size = {2, 0.3f};
    box->isTrigger = true;
    volume.AddComponent<KillVolume>();

    const int firstPlayer = player->InstanceId();
    for (int i = 0; i < 10 * 50 && player->IsAlive(); ++i) world.Frames(1);
    ASSERT_FALSE(player->IsAlive()) << "the walk never met the kill volume";
    const StageData saved = Saved(1);
    EXPECT_FALSE(saved.completed);
    EXPECT_EQ(saved.attempts, 1);
    // Five seconds of the death echo, a second and a half of black cover, then the stage anew.
    world.Seconds(6.4);
    EXPECT_EQ(ThePlayer()->InstanceId(), firstPlayer);
    world.Seconds(0.2);
    Player* again = ThePlayer();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->InstanceId(), firstPlayer);
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
    EXPECT_TRUE(again->IsAlive());
    EXPECT_EQ(DataManager::GetStageData("Stage1")->attempts, 2);
    EXPECT_EQ(Saved(1).attempts, 1);
}

}  // namespace
