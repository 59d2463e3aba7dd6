/*
 * Drives the save tool as a command line would and checks its exit codes, its printed text and the
 * files it leaves behind. SaveTool adds the program name and calls RunSaveTool, with --data-dir
 * pointing at the test world's own folder. The tests write JSON there, import it into
 * GameData.bin, and compare that file's bytes before and after. Code 0 means the work was done;
 * code 2 means it was refused, and then an existing save must be unchanged to the byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "SaveTool.h"
#include "TestWorld.h"
#include "platform/core/Clock.h"
#include "platform/storage/Files.h"
#include "progress/DataManager.h"

using Dusklore::DataManager;
using dusklore_app::RunSaveTool;
using platform::Files;

namespace {

int SaveTool(std::vector<std::string> args) {
    args.insert(args.begin(), "save");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return RunSaveTool(static_cast<int>(argv.size()), argv.data());
}

class SaveToolTest : public ::testing::Test {
  protected:
    // DataManager's state outlives a single test, so it is reset on both sides of each one. Both
    // resets run while world exists: members are built before the constructor body and destroyed
    // after the destructor body.
    SaveToolTest() { DataManager::Reset(); }
    ~SaveToolTest() override { DataManager::Reset(); }
    testkit::TestWorld world;
    // Initialised from world, so it must stay declared after it.
    std::string dir = world.DataDir();
};

TEST_F(SaveToolTest, ImportsShowsAndExports) {
    const std::string json = dir + "/in.json";
    ASSERT_TRUE(
        Files::WriteAllText(json, R"({"stages": [{"name": "Stage1", "level": 1, "completed": true,
        "timeElapsed": 14.800001, "achievements": [{"kind": 1, "data": 59.99, "completed": true}]}]})"));
    EXPECT_EQ(SaveTool({"from-json", json, "--data-dir", dir}), 0);
    EXPECT_TRUE(Files::Exists(dir + "/GameData.bin"));
    // Captured output must be taken back before another capture starts, and only the show call
    // belongs in it.
    testing::internal::CaptureStdout();
    EXPECT_EQ(SaveTool({"show", "--data-dir", dir}), 0);
    // show rounds for the reader, 14.800001 to 14.8, and fields the JSON left out appear with
    // their defaults, such as attempts: 0.
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "name: Stage1 title:  level: 1 enabled: False completed: True timeElapsed: 14.8 "
              "attempts: 0\n"
              "  badge Time 59.99 earned\n");
    // The text copy keeps every digit the float needs to read back the same.
    EXPECT_EQ(SaveTool({"to-json", "--data-dir", dir}), 0);
    const std::string copy = *Files::ReadAllText(dir + "/GameData.json");
    // 14.8 and 14.800001 are two different floats, so writing the shorter form here would change
    // the value on the next import.
    EXPECT_NE(copy.find("\"timeElapsed\": 14.800001,"), std::string::npos) << copy;
    EXPECT_NE(copy.find("\"data\": 59.99,"), std::string::npos) << copy;
}

// Covers four ways to fail: a level that is not a number, a file that does not exist, no file
// named at all, and an unknown verb. An empty stage list is itself a valid import and supplies the
// save to protect.
TEST_F(SaveToolTest, BadInputLeavesTheSaveAlone) {
    const std::string good = dir + "/good.json";
    ASSERT_TRUE(Files::WriteAllText(good, R"({"stages": []})"));
    ASSERT_EQ(SaveTool({"from-json", good, "--data-dir", dir}), 0);
    const std::string before = *Files::ReadAllText(dir + "/GameData.bin");
    const std::string bad = dir + "/bad.json";
    ASSERT_TRUE(Files::WriteAllText(bad, R"({"stages": [{"level": "x"}]})"));
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"from-json", bad, "--data-dir", dir},
             {"from-json", dir + "/missing.json", "--data-dir", dir},
             {"from-json", "--data-dir", dir},
             {"explode", "--data-dir", dir}}) {
        EXPECT_EQ(SaveTool(args), 2) << args[0];
    }
    EXPECT_EQ(*Files::ReadAllText(dir + "/GameData.bin"), before);
}

// A tree the game could not have written is refused, and an accepted one keeps the save it
// replaces beside it.
TEST_F(SaveToolTest, ImportRefusesUnsaveableTreesAndKeepsTheReplacedSave) {
    const std::string good = dir + "/good.json";
    ASSERT_TRUE(Files::WriteAllText(good, R"({"stages": [{"name": "Stage1", "level": 1}]})"));
    ASSERT_EQ(SaveTool({"from-json", good, "--data-dir", dir}), 0);
    const std::string first = *Files::ReadAllText(dir + "/GameData.bin");
    // The last tree has a name and a level and fails on its badge: kind 7 is refused, while kind 1
    // imports in the first test.
    const char* refused[] = {
        R"({"stages": [{"level": 1}]})",                                          // no name
        R"({"stages": [{"name": "Stage1"}]})",                                    // no level
        R"({"stages": [{"name": "A", "level": 1}, {"name": "A", "level": 2}]})",  // twice
        R"({"stages": [{"name": "A", "level": 1, "achievements": [{"kind": 7}]}]})",
    };
    for (const char* tree : refused) {
        ASSERT_TRUE(Files::WriteAllText(dir + "/bad.json", tree));
        EXPECT_EQ(SaveTool({"from-json", dir + "/bad.json", "--data-dir", dir}), 2) << tree;
    }
    EXPECT_EQ(*Files::ReadAllText(dir + "/GameData.bin"), first);

    // The clock is pinned because the kept save's name carries the time of the import, each part
    // padded to two digits: 9:08:07 becomes 090807.
    platform::Clock::SetNow(platform::DateTime{2026, 12, 23, 9, 8, 7, 0});
    ASSERT_TRUE(Files::WriteAllText(good, R"({"stages": [{"name": "Stage2", "level": 2}]})"));
    ASSERT_EQ(SaveTool({"from-json", good, "--data-dir", dir}), 0);
    ASSERT_TRUE(Files::Exists(dir + "/GameData.bin.replaced-20261223-090807"));
    EXPECT_EQ(*Files::ReadAllText(dir + "/GameData.bin.replaced-20261223-090807"), first);
    EXPECT_NE(*Files::ReadAllText(dir + "/GameData.bin"), first);
}

// Two failures with the same code: with no save, show must not create one, and with an unreadable
// save it must neither repair nor remove it.
TEST_F(SaveToolTest, ShowWithoutOrWithADamagedSaveChangesNothing) {
    EXPECT_EQ(SaveTool({"show", "--data-dir", dir}), 2);
    EXPECT_FALSE(Files::Exists(dir + "/GameData.bin"));
    ASSERT_TRUE(Files::WriteAllText(dir + "/GameData.bin", "junk"));
    EXPECT_EQ(SaveTool({"show", "--data-dir", dir}), 2);
    EXPECT_EQ(*Files::ReadAllText(dir + "/GameData.bin"), "junk");
}

TEST_F(SaveToolTest, ReadingNeverMakesTheFolderItWasPointedAt) {
    for (const char* verb : {"show", "to-json"}) {
        // Two levels are missing, so the check below looks at the upper one: creating any part of
        // the path would fail it.
        const std::string typo = dir + "/typo/path";
        EXPECT_EQ(SaveTool({verb, "--data-dir", typo}), 2) << verb;
        EXPECT_FALSE(std::filesystem::exists(dir + "/typo")) << verb;
    }
}

}  // namespace
