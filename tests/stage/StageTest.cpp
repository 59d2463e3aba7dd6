#include <gtest/gtest.h>

#include "SavedStage.h"
#include "StageAssets.h"
#include "TestWorld.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneList.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "stage/BadgeCollected.h"
#include "stage/Hud.h"
#include "stage/IAdManager.h"
#include "stage/Stage.h"
#include "stage/Transitioner.h"

using namespace platform;
using Dusklore::DataManager;
using Dusklore::Hud;
using Dusklore::Stage;
using Dusklore::StageData;
using Dusklore::Transitioner;
using KIND = Dusklore::Achievement::KIND;

namespace {

// Stands where the scene's ad manager would, counting what the stage asks of it.
struct FakeAdManager : Component, Dusklore::IAdManager {
    void showInterstitual() override { ++interstitials; }
    void ShowAdMenu() override {
        ++menus;
        pausedWhenShown = Time::TimeScale() == 0;
    }
    int interstitials = 0;
    int menus = 0;
    bool pausedWhenShown = false;
};

// The fixture stage scene, which includes the shipped StageUi piece, under the names of the
// first three stages; 16 frames a second, so that 1/16 s steps add up exactly.
class StageFlowTest : public ::testing::Test {
  protected:
    static constexpr int kFps = 16;

    StageFlowTest() { DataManager::Reset(); }

    Stage& Enter(const std::string& name) {
        Status loaded = world.GetEngine().LoadSceneNow(name);
        EXPECT_TRUE(loaded) << loaded.Error();
        return *world.GetScene().FindComponent<Stage>();
    }
    // Enters the stage, lets it start and finishes it after `seconds` on its HUD timer.
    Stage& Finish(const std::string& name, float seconds) {
        Stage& stage = Enter(name);
        world.Frames(1);
        world.Frames(static_cast<long>(seconds * kFps));
        stage.StageComplete();
        return stage;
    }
    static StageData Saved(int level) { return testkit::SavedStage(level); }
    Animator& Cover() { return *world.GetScene().Find("Cover")->GetComponent<Animator>(); }
    // Leaves a mark in the present scene that no freshly loaded scene has.
    void MarkScene() { world.GetScene().CreateObject("Marker"); }
    bool SameScene() { return world.GetScene().Find("Marker") != nullptr; }

    testkit::FixtureScenes assets{
        stagetest::FixtureStages({"Stage1", "Stage2", "Stage3", "Stage6"})};
    testkit::TestWorld world{kFps};
};

TEST_F(StageFlowTest, FirstEntrySavesAtOnceAndStoresTheLevels) {
    Stage& stage = Enter("Stage3");
    ASSERT_NE(stage.GetStageData(), nullptr);
    EXPECT_EQ(stage.GetStageData()->attempts, 1);
    EXPECT_TRUE(stage.GetStageData()->enabled);
    EXPECT_TRUE(world.Logged("saving stage: 3"));
    const StageData saved = Saved(3);
    EXPECT_EQ(saved.attempts, 1);
    EXPECT_TRUE(saved.enabled);
    EXPECT_EQ(DataManager::CurrentLevel(), 3);
    EXPECT_EQ(DataManager::HighestLevel(), 3);
}

TEST_F(StageFlowTest, ReEntryCountsTheAttemptInMemoryOnly) {
    Enter("Stage3");
    Stage& again = Enter("Stage3");
    EXPECT_EQ(again.GetStageData()->attempts, 2);
    EXPECT_EQ(Saved(3).attempts, 1);
}

TEST_F(StageFlowTest, ALowerStageLowersOnlyTheCurrentLevel) {
    Enter("Stage3");
    Enter("Stage1");
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(DataManager::HighestLevel(), 3);
}

TEST_F(StageFlowTest, BeforeTheFirstFrameTheTitleShowsAndTheTimerRuns) {
    Stage& stage = Enter("Stage3");
    world.Frames(1);
    EXPECT_TRUE(world.Logged("setting transition text"));
    EXPECT_EQ(stage.hud->notificationText->text, "Something Listens");
    EXPECT_TRUE(stage.hud->TimerOn());
    // From silence, one step in the call and one at the end of the frame.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 2.0f / kFps);
    EXPECT_EQ(Cover().CurrentStateName(), "BlackFadeOut");
}

TEST_F(StageFlowTest, DeathSavesAtOnceAndReloadsSixAndAHalfSecondsLater) {
    Stage& stage = Enter("Stage1");
    world.Frames(kFps);
    stage.AttemptAchievement(KIND::Time, 10);
    MarkScene();
    stage.Reload("Black", 5);
    ASSERT_FALSE(Saved(1).achievements->Count() == 0);
    EXPECT_TRUE((*Saved(1).achievements)[0].completed);
    world.Frames(5 * kFps - 1);
    EXPECT_NE(Cover().CurrentStateName(), "BlackFadeIn");
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    world.Frames(1);
    EXPECT_EQ(Cover().CurrentStateName(), "BlackFadeIn");
    // The sound fades out with the cover over one second, two steps in its first frame.
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1 - 2.0f / kFps);
    world.Frames(kFps - 3);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1.0f / kFps);
    world.Frames(1);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    world.Frames(kFps * 3 / 2 - kFps + 1);
    EXPECT_TRUE(SameScene());
    world.Frames(1);
    EXPECT_FALSE(SameScene());
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
    // The fresh scene uncovers in the colour of the reload and then reads "Black" again.
    EXPECT_TRUE(Cover().IsTriggerSet("BlackFadeOut"));
    EXPECT_EQ(world.GetScene().FindComponent<Stage>()->GetStageData()->attempts, 2);
    world.Frames(1);
    EXPECT_EQ(Transitioner::transitionTriggerColor.Value(), "Black");
}

TEST_F(StageFlowTest, AReloadsColourLastsUntilTheFreshSceneStartsThenEveryCoverIsBlack) {
    Stage& stage = Enter("Stage1");
    world.Frames(1);
    MarkScene();
    stage.Reload("White", 0);
    EXPECT_EQ(Transitioner::transitionTriggerColor.Value(), "White");
    world.Frames(1);
    EXPECT_EQ(Cover().CurrentStateName(), "WhiteFadeIn");
    world.Frames(kFps * 3 / 2 - 1);
    ASSERT_FALSE(SameScene());
    // The fresh scene asked its cover to uncover in white (which this cover cannot do)...
    EXPECT_TRUE(world.Logged("Animator on \"Cover\": no trigger \"WhiteFadeOut\" in \"Cover\""));
    world.Frames(1);
    // ...and from its first frame on the colour is black again, so the next scene uncovers
    // in black.
    EXPECT_EQ(Transitioner::transitionTriggerColor.Value(), "Black");
    world.GetScene().FindComponent<Stage>()->NextStage(0);
    world.Frames(2 * kFps);
    ASSERT_EQ(world.GetScene().Name(), "Stage2");
    EXPECT_TRUE(Cover().IsTriggerSet("BlackFadeOut"));
}

TEST_F(StageFlowTest, RestartWhilePausedResumesAndReloadsAfterOneAndAHalfSeconds) {
    Stage& stage = Enter("Stage1");
    world.Frames(1);
    stage.Pause();
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    MarkScene();
    stage.Restart();
    EXPECT_FALSE(stage.IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Cover().IsTriggerSet("BlackFadeIn"));
    world.Frames(kFps * 3 / 2 - 1);
    EXPECT_TRUE(SameScene());
    world.Frames(1);
    EXPECT_FALSE(SameScene());
}

TEST_F(StageFlowTest, TransitionsHoldWhilePausedAndGoOnOnResume) {
    Stage& stage = Enter("Stage1");
    world.Frames(1);
    stage.Pause();
    stage.NextStage(3);
    world.Frames(10 * kFps);
    EXPECT_NE(Cover().CurrentStateName(), "WhiteFadeIn");
    stage.Resume();
    world.Frames(3 * kFps);
    EXPECT_EQ(Cover().CurrentStateName(), "WhiteFadeIn");
    world.Frames(2 * kFps);
    EXPECT_EQ(world.GetScene().Name(), "Stage2");
}

TEST_F(StageFlowTest, LoadStageWhilePausedCoversAtOnceButWaitsForTimeToRun) {
    Stage& stage = Enter("Stage1");
    world.Frames(1);
    stage.Pause();
    stage.LoadStage("Stage3");
    EXPECT_EQ(stage.nextScene, "Stage3");
    // Without a wait the white cover is asked for inside the call, paused or not.
    EXPECT_TRUE(Cover().IsTriggerSet("WhiteFadeIn"));
    world.Frames(10 * kFps);
    // It has started and stands still at its first pose while time does.
    EXPECT_EQ(Cover().CurrentStateName(), "WhiteFadeIn");
    EXPECT_EQ(Cover().StateTime(), 0.0f);
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
    stage.Resume();
    world.Frames(2 * kFps);
    EXPECT_EQ(world.GetScene().Name(), "Stage3");
}

TEST_F(StageFlowTest, BestTimeIsKeptUnlessStrictlyBeaten) {
    // A finish in this many seconds, then the best time stored.
    const std::pair<float, float> finishes[] = {
        {75.5f, 75.5f}, {80, 75.5f}, {75.5f, 75.5f}, {60, 60}};
    for (auto [seconds, best] : finishes) {
        SCOPED_TRACE(seconds);
        Stage& stage = Finish("Stage3", seconds);
        EXPECT_EQ(stage.GetStageData()->timeElapsed, best);
        EXPECT_TRUE(stage.GetStageData()->completed);
        EXPECT_EQ(Saved(3).timeElapsed, best);
    }
}

TEST_F(StageFlowTest, TimeBadgeIsAttemptedWithEveryFinish) {
    // Stage1's Time badge asks for less than 20 s.
    struct Case {
        float seconds;
        const char* line;
        bool popup;
    };
    const Case cases[] = {{19, "success Time True", true}, {21, "success Time False", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        Stage& stage = Finish("Stage1", c.seconds);
        EXPECT_TRUE(world.Logged(c.line));
        EXPECT_EQ(stage.badgeCollected->Time->ActiveSelf(), c.popup);
    }
}

TEST_F(StageFlowTest, FinishMovesOnToTheNextSceneFiveSecondsLater) {
    Stage& stage = Finish("Stage1", 1);
    EXPECT_FALSE(stage.hud->TimerOn());
    world.Frames(3 * kFps);
    EXPECT_EQ(Cover().CurrentStateName(), "WhiteFadeIn");
    world.Frames(2 * kFps - 1);
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
    world.Frames(1);
    EXPECT_EQ(world.GetScene().Name(), "Stage2");
}

// A friend that reaches the exit just after the player earns its badge on the way out; the
// credits that follow save nothing, so the badge must reach the save file at once.
TEST_F(StageFlowTest, ABadgeEarnedWhileTheStageMovesOnIsSaved) {
    Stage& stage = Enter("Stage6");
    stage.nextScene = "Credits";
    world.Frames(kFps);
    stage.StageComplete();
    world.Frames(kFps);
    stage.AttemptAchievement(KIND::Friend, 1);
    const StageData saved = Saved(6);
    bool friendSaved = false;
    for (const Dusklore::Achievement& a : *saved.achievements)
        if (a.kind == KIND::Friend) friendSaved = a.completed;
    EXPECT_TRUE(friendSaved);
    EXPECT_TRUE(saved.completed);
}

TEST_F(StageFlowTest, LastStageEndsSlowlyIntoTheCredits) {
    Stage& stage = Enter("Stage3");
    stage.nextScene = "Credits";
    world.Frames(kFps);
    stage.StageComplete();
    world.Frames(10 * kFps - 1);
    EXPECT_NE(Cover().CurrentStateName(), "WhiteFadeIn");
    EXPECT_EQ(Cover().GetFloat("Speed"), 1.0f);
    world.Frames(1);
    // Speed was set before the trigger: the first frame of the fade already plays slowed.
    EXPECT_EQ(Cover().CurrentStateName(), "WhiteFadeIn");
    EXPECT_EQ(Cover().GetFloat("Speed"), 0.1f);
    EXPECT_NEAR(Cover().StateTime(), 0.1f / kFps, 1e-6);
    world.Frames(20 * kFps - 1);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
    world.Frames(1);
    EXPECT_FLOAT_EQ(AudioListener::Volume(), 1 - 2.0f / kFps);
    world.Frames(kFps - 1);
    EXPECT_EQ(AudioListener::Volume(), 0.0f);
    EXPECT_EQ(world.GetScene().Name(), "Stage3");
    world.Frames(1);
    EXPECT_EQ(world.GetScene().Name(), "Credits");
}

TEST_F(StageFlowTest, WithoutAHudTheFinishIsRecordedAs9999Seconds) {
    Stage& stage = Enter("Stage2");
    stage.hud = nullptr;
    world.Frames(kFps);
    stage.StageComplete();
    EXPECT_EQ(stage.GetStageData()->timeElapsed, 9999.0f);
}

TEST_F(StageFlowTest, FriendAndSecretBadgesPopUpOnEverySuccess) {
    Stage& stage = Enter("Stage6");
    world.Frames(1);
    stage.AttemptAchievement(KIND::Friend, 1);
    EXPECT_TRUE(world.Logged("success Friend True"));
    EXPECT_TRUE(stage.badgeCollected->Friend->ActiveSelf());
    world.Frames(3 * kFps);
    EXPECT_FALSE(stage.badgeCollected->Friend->ActiveSelf());
    stage.AttemptAchievement(KIND::Friend, 1);
    EXPECT_TRUE(stage.badgeCollected->Friend->ActiveSelf());
    stage.AttemptAchievement(KIND::Secret, 1);  // Stage6 has no secret
    EXPECT_TRUE(world.Logged("success Secret False"));
    EXPECT_FALSE(stage.badgeCollected->Secret->ActiveSelf());
}

TEST_F(StageFlowTest, SpeedFeedsTheStealthGauge) {
    Stage& stage = Enter("Stage1");
    world.Frames(1);
    stage.SetSpeed(0.7f);
    EXPECT_EQ(stage.hud->stealthSlider->Value(), 0.7f);
    EXPECT_EQ(stage.hud->stealthSlider->ColorMultiplier(), 2.0f);
}

TEST_F(StageFlowTest, AdManagerIsOfferedTheInterstitialAndOpensTheMenuPaused) {
    Stage& stage = Enter("Stage1");
    auto* ads = stage.Object().AddComponent<FakeAdManager>();
    stage.AdManager = ads;
    world.Frames(1);
    EXPECT_EQ(ads->interstitials, 1);
    stage.ShowAdMenu();
    EXPECT_EQ(ads->menus, 1);
    EXPECT_TRUE(ads->pausedWhenShown);
    EXPECT_TRUE(stage.IsPaused());
}

TEST_F(StageFlowTest, WithoutAnAdManagerTheAdMenuDoesNothing) {
    Stage& stage = Enter("Stage1");
    stage.AdManager = nullptr;
    world.Frames(1);
    stage.ShowAdMenu();
    EXPECT_FALSE(stage.IsPaused());
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(StageFlowTest, ASceneChangeThatCannotHappenIsLoggedAndNothingStarts) {
    Stage& stage = Enter("Stage1");
    world.Frames(1);
    stage.LoadStage("Stage9");
    EXPECT_TRUE(world.Logged("Stage \"Stage1\" cannot move on: no scene \"Stage9\""));
    stage.transitioner = nullptr;
    stage.Reload("Black", 0);
    EXPECT_TRUE(world.Logged("Stage \"Stage1\" has no transitioner to change the scene"));
    EXPECT_EQ(stage.RunningSequenceCount(), 1);  // only the listener fade-in
    world.Frames(5 * kFps);
    EXPECT_EQ(Cover().CurrentStateName(), "Clear");
    EXPECT_EQ(world.GetScene().Name(), "Stage1");
}

// A next scene that the scene list does not hold is refused as the scene loads, so a misnamed
// exit never leaves a player standing at it; an empty one waits for the menu to fill it in.
TEST(StageNextScene, MustBeOnTheSceneListWhenTheSceneLoads) {
    testkit::TestWorld world;
    const auto list = SceneList::Parse(R"({"scenes": ["Stage1", "Credits"]})", "list.json");
    ASSERT_TRUE(list) << list.Error();
    struct Case {
        const char* next;
        const char* error;  // empty: the scene loads
    };
    const Case cases[] = {
        {"Credits", ""},
        {"", ""},
        {"Stage9",
         "exit.json: /objects/0/components/0/nextScene: no scene \"Stage9\" in the "
         "scene list"},
        {"credits",
         "exit.json: /objects/0/components/0/nextScene: no scene \"credits\" in the "
         "scene list"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.next);
        const std::string text = std::string(R"({"objects": [{"name": "Stage", "components": [
            {"class": "Stage", "nextScene": ")") +
                                 c.next + R"("}]}]})";
        const auto scene = SceneLoader::Parse(text, "exit.json", "Stage1", *list);
        if (*c.error == '\0') {
            EXPECT_TRUE(scene) << scene.Error();
        } else {
            ASSERT_FALSE(scene);
            EXPECT_EQ(scene.Error(), c.error);
        }
    }
    // The engine loads against its own list: without Stage2 on it, Stage1's exit is refused.
    world.GetEngine().SetSceneList(*list);
    const Status loaded = world.GetEngine().LoadSceneNow("Stage1");
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find("/nextScene: no scene \"Stage2\" in the scene list"),
              std::string::npos)
        << loaded.Error();
}

TEST(StageListener, FadesInFromSilenceToExactlyOneAtFiftyFramesASecond) {
    testkit::FixtureScenes assets{stagetest::FixtureStages({"Stage1"})};
    testkit::TestWorld world(50);
    DataManager::Reset();
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Stage1"));
    world.Frames(1);
    EXPECT_NEAR(AudioListener::Volume(), 0.04f, 1e-6);
    world.Frames(48);
    EXPECT_LT(AudioListener::Volume(), 1.0f);
    world.Frames(1);
    EXPECT_EQ(AudioListener::Volume(), 1.0f);
}

}  // namespace
