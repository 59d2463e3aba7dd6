/*
 * Tests where the progress comes from and when it is written. The save file is tried first, then
 * the default resource, then a tree generated from the scene list, and the log lines show which of
 * them was used. DataManager is reached through static functions and keeps what it loaded, so the
 * tests call Reset to make it read again as a new process would. Some tests put a folder or an
 * injected fault in a file's way, to see that a failed read or write costs no saved progress.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneList.h"
#include "platform/storage/AssetPaths.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "progress/DataManager.h"
#include "progress/GameDataJson.h"
#include "progress/GameDataNrbf.h"

using namespace Dusklore;
using platform::Files;
using platform::Preferences;
using KIND = Achievement::KIND;

namespace {

// A store on a fresh data folder, with the assets swapped for a small set of our own.
class DataManagerTest : public ::testing::Test {
  protected:
    // The old root is remembered before SetRoot replaces it, so that the destructor can put it
    // back and the build settings can be copied from it. Reset comes last, so that nothing loaded
    // by an earlier test answers in this one.
    DataManagerTest()
        : assets_(testkit::MakeTempDir("assets")), original_(platform::AssetPaths::Root()) {
        std::filesystem::create_directories(assets_ + "/resources");
        std::filesystem::create_directories(assets_ + "/settings");
        std::filesystem::copy_file(original_ + "/settings/build.json",
                                   assets_ + "/settings/build.json");
        platform::AssetPaths::SetRoot(assets_);
        DataManager::Reset();
    }
    // The root is put back before the folder is removed, so that it never points at a folder that
    // is gone.
    ~DataManagerTest() override {
        DataManager::Reset();
        platform::AssetPaths::SetRoot(original_);
        std::filesystem::remove_all(assets_);
    }
    // The list replaces the engine's own and matters only if the progress is generated after this
    // call.
    void UseScenes(const std::string& json) {
        world.GetEngine().SetSceneList(*platform::SceneList::Parse(json, "list.json"));
    }
    // The default is read when the progress is first asked for, so a test has to write it before
    // that, or call Reset afterwards.
    void UseDefault(const std::string& json) {
        ASSERT_TRUE(Files::WriteAllText(assets_ + "/resources/DefaultGameData.json", json));
    }
    std::vector<std::string> Lines() const { return world.LogLines(); }

    testkit::TestWorld world;
    std::string assets_;
    std::string original_;
};

// The 4 attempts of Stage2 let a test see that a record came from this text and was not generated.
const char* kDefault = R"({"name": "Dusklore", "developer": "Us", "version": "1",
  "stages": [{"name": "Stage1", "title": "One", "level": 1, "achievements": [{"kind": 1, "data": 60}]},
             {"name": "Stage2", "title": "Two", "level": 2, "enabled": true, "attempts": 4, "achievements": []}]})";

TEST_F(DataManagerTest, GeneratesFromTheSceneListWhenNothingElseExists) {
    // A scene becomes a stage by the number after its name: Stage10 gives 10 and "Stage 7" gives
    // 7. StageX gets neither a log line nor a record. Menu, stage7 and Credits are logged but give
    // no record, so the match depends on the case of the letters.
    UseScenes(
        R"({"scenes": ["Menu", "Stage1", "Stage2", "Stage10", "StageX", "Stage 7", "stage7", "Credits"]})");
    GameData& data = DataManager::GetGameData();
    EXPECT_EQ(Lines(), (std::vector<std::string>{
                           "There is no save data yet. Getting default data",
                           "There is no save data yet. Generating default data", "Scene: Menu",
                           "Scene: Stage1", "Scene: Stage2", "Scene: Stage10", "Scene: Stage 7",
                           "Scene: stage7", "Scene: Credits"}));
    ASSERT_TRUE(data.stages);
    std::vector<std::pair<std::string, int>> got;
    for (const StageData& s : *data.stages) {
        got.emplace_back(*s.name, s.level);
        // Generated records have no title, but they do have a list of achievements, which is empty
        // and not absent.
        EXPECT_FALSE(s.title);
        EXPECT_TRUE(s.achievements && s.achievements->Count() == 0);
    }
    EXPECT_EQ(got, (std::vector<std::pair<std::string, int>>{
                       {"Stage1", 1}, {"Stage2", 2}, {"Stage10", 10}, {"Stage 7", 7}}));
    EXPECT_TRUE(Files::Exists(DataManager::filepath())) << "the generated tree is saved at once";
    EXPECT_FALSE(Files::Exists(DataManager::rawfilepath()));
}

TEST_F(DataManagerTest, LoadOrderSaveFileThenDefaultResource) {
    UseDefault(kDefault);
    StageData* two = DataManager::GetStageData("Stage2");
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->attempts, 4);
    EXPECT_EQ(Lines(),
              (std::vector<std::string>{"There is no save data yet. Getting default data"}));
    // Loading the default already writes a save, before any stage is saved.
    EXPECT_TRUE(Files::Exists(DataManager::filepath()));
    EXPECT_FALSE(Files::Exists(DataManager::rawfilepath()));

    // A later process reads the save file and nothing else.
    two->attempts = 9;
    // two points at the stored record, so the change is already in the tree and this call puts it
    // into the file. After the Reset the record is looked up again instead of through two.
    DataManager::SaveStage(*two);
    DataManager::Reset();
    // The default now holds no stages, so the 9 attempts can come only from the save file.
    UseDefault("{}");
    world.GetEngine();
    // Starts the log afresh, so that the lines compared below are those of the second load alone.
    platform::Log::BeginCapture();
    EXPECT_EQ(DataManager::GetStageData(2)->attempts, 9);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"Game data loaded!"}));
}

TEST_F(DataManagerTest, RefusedDefaultResourceFallsBackToGeneration) {
    UseScenes(R"({"scenes": ["Stage1"]})");
    // A text where the level needs a number makes the whole resource unusable, not just this one
    // stage.
    UseDefault(R"({"stages": [{"level": "one"}]})");
    DataManager::GetGameData();
    // The four lines are the search for the default, its refusal, the start of the generation and
    // the one scene in the list.
    ASSERT_EQ(Lines().size(), 4u);
    EXPECT_EQ(Lines()[1].rfind("The default game data is refused: ", 0), 0u) << Lines()[1];
    EXPECT_EQ(Lines()[2], "There is no save data yet. Generating default data");
}

TEST_F(DataManagerTest, DamagedSaveIsKeptAsideAndTheGameGoesOn) {
    UseDefault(kDefault);
    // The clock is fixed because the name of the file kept aside carries the date and time:
    // 21:05:09 becomes 210509 at its end.
    platform::Clock::SetNow(platform::DateTime{2026, 12, 22, 21, 5, 9, 0});
    ASSERT_TRUE(Files::WriteAllText(DataManager::filepath(), "not a save"));
    const std::string aside = DataManager::filepath() + ".damaged-20261222-210509";
    // Takes the name that the damaged save would get, so the store has to find a free one, which
    // is the same name with "-1" added.
    ASSERT_TRUE(Files::WriteAllText(aside, "an earlier damaged save"));
    EXPECT_NE(DataManager::GetStageData("Stage1"), nullptr);
    EXPECT_EQ(*Files::ReadAllText(aside), "an earlier damaged save")
        << "never overwrite an earlier one";
    EXPECT_EQ(*Files::ReadAllText(aside + "-1"), "not a save");
    ASSERT_GE(Lines().size(), 2u);
    EXPECT_NE(Lines()[0].find("it is kept as " + aside + "-1"), std::string::npos) << Lines()[0];
    EXPECT_EQ(Lines()[1], "There is no save data yet. Getting default data");
    // And a good save replaced it.
    DataManager::Reset();
    // Reads the file that was written after the damaged one had been moved, which shows that the
    // next start finds a good save.
    DataManager::GetGameData();
    EXPECT_EQ(Lines().back(), "Game data loaded!");
}

// A save that is there but cannot be read at the moment (here a folder in its place stands in for
// permissions, too many open files or an I/O error) is no damaged save: it stays where it is, the
// stage plays on the default progress, and nothing in this run writes over it.
TEST_F(DataManagerTest, UnreadableSaveIsLeftAloneAndNeverWrittenOver) {
    UseDefault(kDefault);
    std::filesystem::create_directory(DataManager::filepath());
    // The file inside shows afterwards that the folder was neither replaced nor emptied.
    ASSERT_TRUE(Files::WriteAllText(DataManager::filepath() + "/inside", "keep"));
    StageData* one = DataManager::GetStageData(1);
    ASSERT_NE(one, nullptr) << "the game plays on the progress it can get";
    one->attempts = 3;
    // This save would normally write the file. Since the read failed earlier in this run, the
    // change has to stay in memory.
    DataManager::SaveStage(*one);
    EXPECT_TRUE(std::filesystem::is_directory(DataManager::filepath()));
    EXPECT_EQ(*Files::ReadAllText(DataManager::filepath() + "/inside"), "keep");
    // No name in the data folder may carry the damaged mark, since a save that could not be read
    // is not moved aside.
    for (const auto& e : std::filesystem::directory_iterator(world.DataDir()))
        EXPECT_EQ(e.path().filename().string().find(".damaged-"), std::string::npos) << e.path();
    ASSERT_GE(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0],
              "The save file cannot be read now (cannot read " + DataManager::filepath() +
                  ": Is a directory); playing on the default progress and leaving the file as "
                  "it is");
    EXPECT_EQ(Lines()[1], "There is no save data yet. Getting default data");
}

TEST_F(DataManagerTest, FailedWriteKeepsThePreviousSave) {
    UseDefault(kDefault);
    StageData* one = DataManager::GetStageData(1);
    // The file exists by now, as looking up the stage loaded the default and saved it.
    const std::string before = *Files::ReadAllText(DataManager::filepath());
    // The new text goes to a file of this name first. With a folder there the write fails before
    // the save itself is touched.
    std::filesystem::create_directory(DataManager::filepath() + ".tmp");  // blocks the write
    one->attempts = 50;
    DataManager::SaveStage(*one);
    EXPECT_EQ(*Files::ReadAllText(DataManager::filepath()), before);
    EXPECT_EQ(Lines().back().rfind("The save file cannot be written: ", 0), 0u) << Lines().back();
}

TEST_F(DataManagerTest, SaveStageReplacesByLevelAndFlushesThePreferences) {
    // Two records share level 3, so the test can see which of them a save by level replaces.
    UseDefault(
        R"({"stages": [{"name": "A", "level": 3}, {"name": "B", "level": 3}, {"name": "C", "level": 4}]})");
    StageData update;
    update.name = "New";
    update.level = 3;
    update.attempts = 2;
    // Set before SaveStage, which also writes the preferences that have changed.
    DataManager::SetCurrentLevel(3);
    DataManager::SaveStage(update);
    EXPECT_EQ(Lines().back(), "saving stage: 3");
    EXPECT_EQ(*DataManager::GetStageData(3)->name, "New") << "the first record with the level";
    // The second record with level 3 is left as it was.
    EXPECT_NE(DataManager::GetStageData("B"), nullptr);
    // Drops the values in memory and reads the file again, so the level found below must have been
    // written by SaveStage.
    Preferences::Reload();
    EXPECT_EQ(DataManager::CurrentLevel(), 3);
    // No match: nothing replaced, still written.
    update.level = 99;
    DataManager::SaveStage(update);
    EXPECT_EQ(DataManager::GetStageData(99), nullptr);
    // The replaced record has to come back from the file, not just from the tree in memory.
    DataManager::Reset();
    EXPECT_EQ(*DataManager::GetStageData(3)->name, "New");
}

// The game passes the stored record itself: its changes are written and the list counts a
// modification, as when a copy is stored. A later record with the same level is copied into the
// first one's place.
TEST_F(DataManagerTest, SaveStageOfAStoredRecord) {
    UseDefault(
        R"({"stages": [{"name": "A", "level": 3}, {"name": "B", "level": 3, "attempts": 5}]})");
    StageData* a = DataManager::GetStageData("A");
    // Taken before the save, so that the differences below count just the modifications made by
    // SaveStage.
    const std::int32_t version = DataManager::GetGameData().stages->Version();
    a->attempts = 7;
    DataManager::SaveStage(*a);
    DataManager::Reset();
    EXPECT_EQ(DataManager::GetStageData("A")->attempts, 7);
    // Read after a Reset, so the count of modifications is itself part of the save file.
    EXPECT_EQ(DataManager::GetGameData().stages->Version(), version + 1);

    // B has level 3 too and A comes first with that level, so B is copied over A. Both records
    // then read B with 5 attempts, and there are still two of them.
    DataManager::SaveStage(*DataManager::GetStageData("B"));
    DataManager::Reset();
    const RecordList<StageData>& stages = *DataManager::GetGameData().stages;
    EXPECT_EQ(stages.Version(), version + 2);
    ASSERT_EQ(stages.Count(), 2u);
    EXPECT_TRUE(stages[0] == stages[1]);
    EXPECT_EQ(*stages[0].name, "B");
    EXPECT_EQ(stages[0].attempts, 5);
}

// Saving a stage writes the progress; the preferences file is written only when a value in it
// changed (a write that is tried fails here, and says so in the log).
TEST_F(DataManagerTest, SaveStageRewritesThePreferencesOnlyWhenTheyChanged) {
    UseDefault(kDefault);
    StageData* one = DataManager::GetStageData(1);
    // This level goes to the preferences file with the next save, so nothing is left to write when
    // the fault is set.
    DataManager::SetCurrentLevel(2);
    DataManager::SaveStage(*one);
    // From here on, opening preferences.json for writing fails. The next save leaves no error in
    // the log, which shows that it did not try.
    platform::FileFaults::Set({platform::FileStep::OpenWrite, EACCES, "preferences.json"});
    one->attempts = 7;
    DataManager::SaveStage(*one);
    EXPECT_EQ(Lines().back(), "saving stage: 1");
    // Now a preference differs from the file, so the same call does try the write and meets the
    // fault.
    DataManager::SetCurrentLevel(1);
    DataManager::SaveStage(*one);
    platform::FileFaults::Clear();
    EXPECT_EQ(Lines().back().rfind("cannot save preferences: ", 0), 0u) << Lines().back();
    DataManager::Reset();
    // The progress has its own file, so the failed write of the preferences does not cost the 7
    // attempts.
    EXPECT_EQ(DataManager::GetStageData(1)->attempts, 7);
}

TEST_F(DataManagerTest, PreferenceValuesAndTheClapCache) {
    // Nothing has been stored yet, so these are the values given for missing preferences.
    EXPECT_EQ(DataManager::GetCachedClaps(), 20);
    EXPECT_EQ(DataManager::CurrentLevel(), 1);
    EXPECT_EQ(DataManager::HighestLevel(), 1);
    EXPECT_EQ(DataManager::AdLastPlayTime(), 0);
    Preferences::SetInt("claps", 5);
    EXPECT_EQ(DataManager::GetCachedClaps(), 20) << "answers from the cache";
    // The store holds 5 while the cache still says 20. Taking one from the store gives 4, where
    // the cache would have given 19, and the cache then holds 4 as well.
    DataManager::UseClap();  // reads the store, not the cache
    EXPECT_EQ(Preferences::GetInt("claps", 0), 4);
    EXPECT_EQ(DataManager::GetCachedClaps(), 4);
}

TEST_F(DataManagerTest, CountAchievementsByStageAndBadgeState) {
    UseDefault(R"({"stages": [
        {"level": 1, "completed": true, "achievements": [{"kind": 0, "completed": true}, {"kind": 1}, {"kind": 2}]},
        {"level": 2, "completed": false, "achievements": [{"kind": 1, "completed": true}]},
        {"level": 3, "completed": true, "achievements": [{"kind": 1, "completed": true}, {"kind": 3}]}]})");
    // The two flags must both match, and Any stands for every kind. In the first row stage 1 has
    // two badges not yet earned and stage 3 has one, which makes 3; stage 2 is unfinished and is
    // left out.
    struct Case {
        KIND kind;
        bool stageCompleted;
        bool achievementCompleted;
        int count;
    } cases[] = {
        {KIND::Any, true, false, 3},  // defaults: not yet earned on finished stages
        {KIND::Any, true, true, 2},   // earned on finished stages; stage 2's badge does not count
        {KIND::Time, true, true, 1},    {KIND::Time, false, true, 1},  // unfinished stages
        {KIND::Secret, true, false, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataManager::CountAchievements(c.kind, c.stageCompleted, c.achievementCompleted),
                  c.count)
            << static_cast<int>(c.kind) << c.stageCompleted << c.achievementCompleted;
    }
}

TEST(DateTimeExtensionsTest, EpochSecondsAsA32BitFloat) {
    // The count begins with the year 2020, and one day later it stands at 86400.
    EXPECT_EQ(DateTimeExtensions::EpochSeconds({2020, 1, 1, 0, 0, 0, 0}), 0.0f);
    EXPECT_EQ(DateTimeExtensions::EpochSeconds({2020, 1, 2, 0, 0, 0, 0}), 86400.0f);
    // Between 2024 and 2028 the float moves in steps of 16 seconds.
    const float a = DateTimeExtensions::EpochSeconds({2026, 6, 1, 12, 0, 0, 0});
    // Noon falls on a multiple of 16 s in this count, so 7 s more is rounded back down to it,
    // while 9 s more is rounded up to the next step.
    const float b = DateTimeExtensions::EpochSeconds({2026, 6, 1, 12, 0, 7, 0});
    EXPECT_EQ(a, b);
    EXPECT_EQ(DateTimeExtensions::EpochSeconds({2026, 6, 1, 12, 0, 9, 0}) - a, 16.0f);
}

}  // namespace
