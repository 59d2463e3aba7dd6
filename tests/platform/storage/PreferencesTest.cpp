#include <gtest/gtest.h>

#include <filesystem>

#include "TestWorld.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"
#include "platform/storage/Resources.h"

using namespace platform;

namespace {

TEST(PreferencesTest, RoundTripThroughTheFile) {
    testkit::TestWorld world;
    EXPECT_EQ(Preferences::GetInt("claps", 20), 20);
    EXPECT_EQ(Preferences::GetFloat("ad_last_play_time", 0), 0);
    Preferences::SetInt("claps", 7);
    Preferences::SetFloat("ad_last_play_time", 1234.5f);
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("claps", 20), 7);
    EXPECT_EQ(Preferences::GetFloat("ad_last_play_time", 0), 1234.5f);
    // A key read with the other type falls back to the default.
    EXPECT_EQ(Preferences::GetFloat("claps", -1), -1);
}

TEST(PreferencesTest, UnsavedChangesStayInMemoryOnly) {
    testkit::TestWorld world;
    Preferences::SetInt("current_level", 3);
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("current_level", 1), 1);
}

TEST(PreferencesTest, SaveReplacesTheFileAtomically) {
    testkit::TestWorld world;
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 2);
    ASSERT_TRUE(Preferences::Save());
    EXPECT_FALSE(Files::Exists(Preferences::FilePath() + ".tmp"));
    auto text = Files::ReadAllText(Preferences::FilePath());
    ASSERT_TRUE(text);
    EXPECT_NE(text->find("\"a\": 2"), std::string::npos);
}

TEST(PreferencesTest, FailedSaveKeepsThePreviousFile) {
    testkit::TestWorld world;
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    // A folder where the temporary file would go makes the write fail.
    std::filesystem::create_directory(Preferences::FilePath() + ".tmp");
    Preferences::SetInt("a", 2);
    EXPECT_FALSE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a", 0), 1);
    EXPECT_NE(world.LogLines().back().find("cannot save preferences"), std::string::npos);
}

class DamagedPreferencesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPreferencesTest, GiveDefaultsAndOneLogLine) {
    testkit::TestWorld world;
    ASSERT_TRUE(Files::WriteAllText(Preferences::FilePath(), GetParam()));
    EXPECT_EQ(Preferences::GetInt("claps", 20), 20);
    EXPECT_EQ(world.LogLines().size(), 1u);
    EXPECT_NE(world.LogLines()[0].find("is damaged; using defaults"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferencesTest,
                         ::testing::Values("", "{\"ints\": {\"claps\": 5", "[1, 2]",
                                           "{\"ints\": {\"claps\": \"five\"}, \"floats\": {}}",
                                           "\x01\x02\xff garbage"));

TEST(ResourcesTest, LoadsByNameAndStaysInsideTheFolder) {
    testkit::TestWorld world;
    EXPECT_FALSE(Resources::LoadText("../scenes/list"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("NoSuchResource"));
}

}  // namespace
