/*
 * Checks that the scene files, the default progress and the game's classes fit together. The
 * fixture tests load a scene into a running world, then look objects up by path, press buttons and
 * step frames to see that the wiring works in play. The remaining tests go over the data itself:
 * they load the scenes in the list, compare them with the progress records, and read the raw JSON
 * for secrets and class names. A renamed object, a missing badge or an unregistered class
 * therefore fails here rather than in play. The progress store is shared state, so tests that
 * depend on its contents reset it first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "GameClasses.h"
#include "StageAssets.h"
#include "TestWorld.h"
#include "creatures/Friend.h"
#include "hazards/Exit.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneList.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/render/FlashLimiter.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "progress/GameData.h"
#include "stage/BadgeCollected.h"
#include "stage/CreditsRoll.h"
#include "stage/FadeGraphics.h"
#include "stage/Hud.h"
#include "stage/Stage.h"
#include "stage/Transitioner.h"

using namespace platform;
using Dusklore::DataManager;
using Dusklore::Stage;

namespace {

class ShippedScenesTest : public ::testing::Test {
  protected:
    ShippedScenesTest() { DataManager::Reset(); }

    Button& ButtonAt(const std::string& path) {
        // The path must name an existing object that carries a Button, because both lookups are
        // dereferenced directly.
        return *world.GetScene().Find(path)->GetComponent<Button>();
    }

    // Declared before the world so that the fixture scenes are in place when the world is built
    // and go away only after it, members being destroyed in reverse order.
    testkit::FixtureScenes assets{stagetest::FixtureStages({"Stage1"})};
    testkit::TestWorld world{16};
};

TEST_F(ShippedScenesTest, TheStagePieceWiresHudBadgesAndCover) {
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Stage1"));
    Scene& scene = world.GetScene();
    Stage& stage = *scene.FindComponent<Stage>();
    ASSERT_NE(stage.hud, nullptr);
    // Pointers are compared, so the HUD must refer to this very component and not just to one of
    // the same type.
    EXPECT_EQ(stage.hud->timerLabel, scene.Find("Hud/Timer")->GetComponent<RichTextLabel>());
    EXPECT_EQ(stage.hud->clapsNum, scene.Find("Hud/Claps")->GetComponent<RichTextLabel>());
    EXPECT_EQ(stage.hud->stealthSlider, scene.Find("Hud/Stealth")->GetComponent<Slider>());
    ASSERT_NE(stage.hud->notificationText, nullptr);
    // Without a fade on the same object, a notification would change its text but never fade in or
    // out.
    EXPECT_NE(stage.hud->notificationText->GetComponent<Dusklore::FadeGraphics>(), nullptr);
    ASSERT_NE(stage.transitioner, nullptr);
    EXPECT_EQ(stage.transitioner->transitions, scene.Find("Cover")->GetComponent<Animator>());
    ASSERT_NE(stage.badgeCollected, nullptr);
    for (SceneObject* badge :
         {stage.badgeCollected->Friend, stage.badgeCollected->Time, stage.badgeCollected->Secret}) {
        ASSERT_NE(badge, nullptr);
        EXPECT_NE(badge->GetComponent<Dusklore::FadeGraphics>(), nullptr) << badge->Name();
        // The pictures must be hidden as soon as the scene is loaded, before a frame has run, or
        // they would flash up at the start.
        EXPECT_FALSE(badge->ActiveSelf()) << badge->Name();
    }
    world.Frames(2);  // the timer starts in the first frame and refreshes in the next
    ASSERT_NE(stage.badgeCollected->gong, nullptr);
    EXPECT_NE(stage.badgeCollected->gong->clip, nullptr);
    EXPECT_FALSE(stage.hud->timerLabel->text.empty());
    // The fixture has reset the progress, so the label shows the starting stock of 20.
    EXPECT_EQ(stage.hud->clapsNum->text, "20");
}

TEST_F(ShippedScenesTest, TheStagePieceControlsPauseRestartAndStealth) {
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Stage1"));
    Stage& stage = *world.GetScene().FindComponent<Stage>();
    world.Frames(1);
    SceneObject* menu = world.GetScene().Find("Hud/PauseMenu");
    EXPECT_FALSE(menu->ActiveSelf());
    ASSERT_TRUE(ButtonAt("Hud/Pause").Press());
    EXPECT_TRUE(stage.IsPaused());
    EXPECT_TRUE(menu->ActiveSelf());
    ASSERT_TRUE(ButtonAt("Hud/PauseMenu/Resume").Press());
    EXPECT_FALSE(stage.IsPaused());
    EXPECT_FALSE(menu->ActiveSelf());

    ASSERT_TRUE(ButtonAt("Hud/StealthToggle").Press());
    EXPECT_TRUE(stage.hud->Turtle());
    ASSERT_TRUE(ButtonAt("Hud/StealthToggle").Press());
    EXPECT_FALSE(stage.hud->Turtle());

    ButtonAt("Hud/Pause").Press();
    ASSERT_TRUE(ButtonAt("Hud/PauseMenu/Restart").Press());
    // The pause had stopped game time, and the restart must set it running again at once, not when
    // the new scene arrives.
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    // 24 frames at 16 a second give the restart 1.5 s to bring in the new scene.
    world.Frames(24);
    // The restart replaces the scene, so the menu and stage found earlier may not be used any more
    // and both are looked up again.
    EXPECT_FALSE(world.GetScene().Find("Hud/PauseMenu")->ActiveSelf());
    // The attempt count lives in the progress store and outlasts the scene: the first start made
    // it 1, the restart 2.
    EXPECT_EQ(world.GetScene().FindComponent<Stage>()->GetStageData()->attempts, 2);
}

TEST_F(ShippedScenesTest, ThePauseMenuOpensTheSettingsWhoseButtonsChangeAndKeepThem) {
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Stage1"));
    world.Frames(1);
    SceneObject* panel = world.GetScene().Find("Settings/Panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->ActiveSelf());
    ASSERT_TRUE(ButtonAt("Hud/Pause").Press());
    ASSERT_TRUE(ButtonAt("Hud/PauseMenu/Settings").Press());
    EXPECT_TRUE(panel->ActiveSelf());
    // The label is looked up again at each call, so the text returned is the current one.
    const auto value = [&](const char* path) {
        return world.GetScene().Find(path)->GetComponent<Text>()->text;
    };
    EXPECT_EQ(value("Settings/Panel/MasterValue"), "100%");
    EXPECT_EQ(value("Settings/Panel/FlashingToggle/Label"), "off");
    // One press moves a setting by a tenth: the volumes go from 100% to 90% and the sensitivity
    // from 1.0 to 1.1.
    ASSERT_TRUE(ButtonAt("Settings/Panel/MasterDown").Press());
    ASSERT_TRUE(ButtonAt("Settings/Panel/EffectsDown").Press());
    ASSERT_TRUE(ButtonAt("Settings/Panel/SensitivityUp").Press());
    ASSERT_TRUE(ButtonAt("Settings/Panel/FlashingToggle").Press());
    EXPECT_EQ(value("Settings/Panel/MasterValue"), "90%");
    EXPECT_EQ(value("Settings/Panel/EffectsValue"), "90%");
    EXPECT_EQ(value("Settings/Panel/SensitivityValue"), "1.1");
    EXPECT_EQ(value("Settings/Panel/FlashingToggle/Label"), "on");
    EXPECT_FLOAT_EQ(AudioListener::MasterVolume(), 0.9f);
    EXPECT_TRUE(FlashLimiter::Enabled());
    // Kept in the store's file at once.
    Preferences::Reload();
    // The fallback of 1 would come back if the key were missing, so 0.9 proves that the value was
    // written.
    EXPECT_FLOAT_EQ(Preferences::GetFloat("settings.master_volume", 1), 0.9f);
    ASSERT_TRUE(ButtonAt("Settings/Panel/Back").Press());
    EXPECT_FALSE(panel->ActiveSelf());
}

TEST_F(ShippedScenesTest, CreditsRollAndThenGoBackToTheMenu) {
    ASSERT_TRUE(world.GetEngine().LoadSceneNow("Credits"));
    Stage& stage = *world.GetScene().FindComponent<Stage>();
    // The credits are a stage without a progress record, so the pointer is null here.
    EXPECT_EQ(stage.GetStageData(), nullptr);
    EXPECT_EQ(stage.nextScene, "Menu");
    auto* roll = world.GetScene().Find("Credits/Roll")->GetComponent<Dusklore::CreditsRoll>();
    ASSERT_NE(roll, nullptr);
    world.Frames(16);
    // 16 frames are one second, so the distance risen equals the speed.
    EXPECT_NEAR(roll->Risen(), roll->speed, 1e-3);
    // With the 16 frames already run this makes 672, or 42 s. The credits must still be up then
    // and give way to the menu one frame later.
    world.Frames(42 * 16 - 16);  // 42 s from the first frame
    EXPECT_EQ(world.GetScene().Name(), "Credits");
    world.Frames(1);
    EXPECT_EQ(world.GetScene().Name(), "Menu");
}

TEST(ShippedScenes, EverySceneOfTheListAndThePieceLoad) {
    testkit::TestWorld world;
    auto list = SceneList::Load();
    ASSERT_TRUE(list) << list.Error();
    // The next test but one strips the first and last names to get the stages, so this order
    // matters beyond the menu itself.
    EXPECT_EQ(list->Names().front(), "Menu");
    EXPECT_EQ(list->Names().back(), "Credits");
    for (const std::string& name : list->Names()) {
        auto scene = SceneLoader::Load(name);
        EXPECT_TRUE(scene) << name << ": " << scene.Error();
    }
    // The stage piece needs a "Stage" object with the stage and its ad manager beside it, as
    // every stage scene has.
    const std::string stage = R"({"objects": [{"name": "Stage", "components": [{"class": "Stage"},
                                                                  {"class": "AdManager"}]},
                                              {"include": "StageUi"}]})";
    auto withPiece = SceneLoader::Parse(stage, "inline", "Stage1");
    EXPECT_TRUE(withPiece) << withPiece.Error();
    // On its own the piece has nothing for its references to the stage to point at, and loading
    // has to report that as an error.
    auto alone = SceneLoader::Parse(R"({"objects": [{"include": "StageUi"}]})", "inline", "x");
    EXPECT_FALSE(alone);
}

// Whether anything in the scene file, when touched, tells the player it found the secret.
bool HasSecret(const nlohmann::json& j) {
    if (j.is_object()) {
        // Both conditions are needed: the component must react to touch and one of its calls must
        // be SecretFound. If no call matches, the search goes on below into the nested values.
        if (j.value("class", "") == "InvokeOnTouch" && j.contains("m_touched")) {
            for (const auto& call : j["m_touched"])
                if (call.value("operation", "") == "SecretFound") return true;
        }
        // Objects, children and components nest to any depth, so all values are searched; plain
        // values end the recursion with false. An include is only a name here and is not opened,
        // so a secret must stand in the scene file itself.
        for (const auto& [key, value] : j.items())
            if (HasSecret(value)) return true;
    } else if (j.is_array()) {
        for (const auto& value : j)
            if (HasSecret(value)) return true;
    }
    return false;
}

// The stages of the scene list are the stages of the default progress, in order, each leading
// to the next; and each stage lists exactly the badges that can be earned in it: one Time badge,
// a Friend badge where a friend can be led to an exit, a Secret badge where a secret lies.
TEST(ShippedScenes, TheListAndTheDefaultProgressAgreeAndEveryBadgeCanBeEarned) {
    testkit::TestWorld world;
    DataManager::Reset();
    auto list = SceneList::Load();
    ASSERT_TRUE(list) << list.Error();
    // Drops the menu at the front and the credits at the back, which needs a list of at least two
    // names.
    std::vector<std::string> stages(list->Names().begin() + 1, list->Names().end() - 1);
    const Dusklore::GameData& data = DataManager::GetGameData();
    ASSERT_TRUE(data.stages);
    // Equal counts are asserted first because the loop uses one index for both lists.
    ASSERT_EQ(data.stages->Count(), stages.size());
    using KIND = Dusklore::Achievement::KIND;
    for (std::size_t i = 0; i < stages.size(); ++i) {
        const Dusklore::StageData& record = (*data.stages)[i];
        SCOPED_TRACE(stages[i]);
        EXPECT_EQ(record.name, stages[i]);
        // Levels count from 1, so the stage at index 0 has level 1.
        EXPECT_EQ(record.level, static_cast<int>(i) + 1);
        auto scene = SceneLoader::Load(stages[i]);
        ASSERT_TRUE(scene) << scene.Error();
        const Stage* stage = (*scene)->FindComponent<Stage>();
        ASSERT_NE(stage, nullptr);
        // With three stages, the first leads to the second, the second to the third, and the third
        // to the credits.
        EXPECT_EQ(stage->nextScene, i + 1 < stages.size() ? stages[i + 1] : "Credits");
        EXPECT_NE((*scene)->FindComponent<Dusklore::Exit>(), nullptr);

        // The file is read a second time as raw JSON, since HasSecret works on the text of the
        // touch calls and not on loaded components.
        std::ifstream in(AssetPaths::Resolve("scenes/" + stages[i] + ".json"));
        const bool secret = HasSecret(nlohmann::json::parse(in));
        // The friend is sought in the loaded scene, so one brought in by an included piece counts
        // as well.
        const bool friendToLead = (*scene)->FindComponent<Dusklore::Friend>() != nullptr;
        std::map<KIND, int> badges;
        ASSERT_TRUE(record.achievements);
        for (const Dusklore::Achievement& a : *record.achievements) {
            // The map starts a kind at 0 when it is first asked for, so the checks below also work
            // for kinds the stage does not list, and a doubled badge shows up as 2.
            ++badges[a.kind];
            EXPECT_FALSE(a.completed);
        }
        EXPECT_EQ(badges[KIND::Time], 1);
        EXPECT_EQ(badges[KIND::Friend], friendToLead ? 1 : 0);
        EXPECT_EQ(badges[KIND::Secret], secret ? 1 : 0);
        EXPECT_EQ(badges[KIND::Any], 0);
    }
}

// Collects every "class" named anywhere in a scene or piece file.
void ClassesNamedIn(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        // A "class" value that is not a string is passed over, and the set keeps one entry however
        // often a class is used.
        if (auto it = j.find("class"); it != j.end() && it->is_string()) out.insert(*it);
        // The walk goes on below an object that names a class, because its fields and children may
        // name others.
        for (const auto& [key, value] : j.items()) ClassesNamedIn(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) ClassesNamedIn(value, out);
    }
}

TEST(ShippedScenes, EveryClassAShippedSceneOrPieceNamesIsRegistered) {
    // Registration has to come before the lookups, as this test builds no world and asks the
    // registry directly.
    Dusklore::RegisterGameClasses();
    const std::filesystem::path scenes(AssetPaths::Resolve("scenes"));
    std::set<std::string> named;
    // Subfolders are walked too, so pieces are read as files of their own and includes need not be
    // followed.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(scenes)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        ClassesNamedIn(nlohmann::json::parse(in), named);
    }
    // Guards against an empty pass: if no scene files were found, the loop below would have
    // nothing to check and succeed.
    ASSERT_GT(named.size(), 10u);
    for (const std::string& name : named)
        EXPECT_NE(ComponentRegistry::FindByName(name), nullptr) << name << " is not registered";
}

}  // namespace
