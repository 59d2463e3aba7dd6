/*
 * These tests drive the static preferences store through its public calls and check what it leaves
 * in its JSON file, in memory and in the log. The usual path is set, Save, Reload, get: Reload
 * drops what is in memory, so a value read after it comes from the file. Failures are produced
 * with FileFaults or by putting something in the way on disk, and they show which content
 * survives. Each test creates its TestWorld before touching the store and expects to find no saved
 * values there. A last test covers names that Resources refuses to load.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "TestWorld.h"
#include "platform/storage/FileFaults.h"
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
    // 1234.5 has an exact float value, so the check after the reload can ask for equality instead
    // of a tolerance.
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
    // The 3 was never saved, so the reload loses it and the caller's default of 1 comes back.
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
    // The search text includes the space after the colon, so this check also depends on how the
    // file is laid out.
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
    // The value from the first save is 1; a lost or emptied file would give the default 0 instead.
    EXPECT_EQ(Preferences::GetInt("a", 0), 1);
    EXPECT_NE(world.LogLines().back().find("cannot save preferences"), std::string::npos);
}

// Whether a Save after `change` writes the file: a fault on opening the temporary file makes
// any write fail, so a Save that still succeeds left the file alone.
TEST(PreferencesTest, SaveWritesOnlyWhenTheFileDoesNotHoldTheValues) {
    const struct {
        const char* what;
        void (*change)();
        // True when Save has to write the file, which under the fault means that Save must fail.
        bool writes;
    } cases[] = {
        {"nothing changed since the last save", [] {}, false},
        {"the same value set again", [] { Preferences::SetInt("a", 1); }, false},
        {"read back from the file", [] { Preferences::Reload(); }, false},
        {"a value changed", [] { Preferences::SetInt("a", 2); }, true},
        {"a float changed", [] { Preferences::SetFloat("f", 0.5f); }, true},
        {"a value changed and changed back",
         [] {
             // Both calls come before the Save, and the file still holds 1. A store that only
             // noted that something was set would write here; this case requires a comparison with
             // the saved values.
             Preferences::SetInt("a", 2);
             Preferences::SetInt("a", 1);
         },
         false},
        {"a key deleted", [] { Preferences::DeleteKey("a"); }, true},
        {"the file removed behind the store's back",
         [] { std::filesystem::remove(Preferences::FilePath()); }, true},
        {"the file damaged, then read",
         [] {
             // A failed ASSERT returns from this lambda only, so the rest of the case would still
             // run.
             ASSERT_TRUE(Files::WriteAllText(Preferences::FilePath(), "{"));
             Preferences::Reload();
         },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new world for each case, so that every change starts from a file holding a = 1 and f =
        // 0.25.
        testkit::TestWorld world;
        Preferences::SetInt("a", 1);
        Preferences::SetFloat("f", 0.25f);
        ASSERT_TRUE(Preferences::Save());
        c.change();
        // Set only after the change has run, because the first Save and the case that damages the
        // file need their own writes to succeed. It is cleared right after the Save under test,
        // before the next case writes again.
        FileFaults::Set({FileStep::OpenWrite, EACCES, "preferences.json"});
        const bool saved = Preferences::Save();
        FileFaults::Clear();
        EXPECT_EQ(saved, !c.writes);
    }
}

// A change whose write failed is still to be written: the next Save tries again.
TEST(PreferencesTest, AFailedSaveIsTriedAgainByTheNextOne) {
    testkit::TestWorld world;
    Preferences::SetInt("a", 1);
    ASSERT_TRUE(Preferences::Save());
    Preferences::SetInt("a", 2);
    // The rename is the step that puts the new content in place, so the file still holds 1 after
    // this failure. No value is set before the second Save, which must know by itself that 2 is
    // still unwritten.
    FileFaults::Set({FileStep::Rename, EACCES, "preferences.json"});
    EXPECT_FALSE(Preferences::Save());
    FileFaults::Clear();
    ASSERT_TRUE(Preferences::Save());
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("a", 0), 2);
}

class DamagedPreferencesTest : public ::testing::TestWithParam<const char*> {};

TEST_P(DamagedPreferencesTest, GiveDefaultsAndOneLogLine) {
    testkit::TestWorld world;
    ASSERT_TRUE(Files::WriteAllText(Preferences::FilePath(), GetParam()));
    // No Reload is needed: the first read in this world loads the damaged file, and that load
    // writes the one log line.
    EXPECT_EQ(Preferences::GetInt("claps", 20), 20);
    EXPECT_EQ(world.LogLines().size(), 1u);
    EXPECT_NE(world.LogLines()[0].find("is damaged; using defaults"), std::string::npos);
}

// The texts include JSON cut off in the middle, a list where an object belongs, and well-formed
// JSON with a text among the integers. That one wrong value is enough for the whole file to count
// as damaged.
INSTANTIATE_TEST_SUITE_P(Files, DamagedPreferencesTest,
                         ::testing::Values("", "{\"ints\": {\"claps\": 5", "[1, 2]",
                                           "{\"ints\": {\"claps\": \"five\"}, \"floats\": {}}",
                                           "\x01\x02\xff garbage"));

// A path that climbs out of the folder, an absolute path and a name that does not exist all end in
// a failed result.
TEST(ResourcesTest, LoadsByNameAndStaysInsideTheFolder) {
    testkit::TestWorld world;
    EXPECT_FALSE(Resources::LoadText("../scenes/list"));
    EXPECT_FALSE(Resources::LoadText("/etc/passwd"));
    EXPECT_FALSE(Resources::LoadText("NoSuchResource"));
}

}  // namespace
