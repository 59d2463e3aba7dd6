/*
 * Exercises how the ad settings are read: Load returns either settings or an error for one path,
 * while Shipped serves settings that stay in place between calls. UseFile is static and chooses
 * what Shipped reads, so that choice outlives the test that made it and has to be put back. Faulty
 * files are written into the data folder of a fresh TestWorld, whose log also shows what Shipped
 * reported.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "TestWorld.h"
#include "platform/ads/AdSettings.h"

using namespace platform;

namespace {

// The unnamed stream is destroyed at the end of its statement, so the text is flushed and closed
// before a caller opens the path. A second call for the same folder replaces the earlier file.
std::string Write(const std::string& dir, const std::string& text) {
    const std::string path = dir + "/ads.json";
    std::ofstream(path) << text;
    return path;
}

TEST(AdSettings, TheShippedFileNamesBothGamesAndThePlacements) {
    testkit::TestWorld world;
    AdSettings::UseFile("");
    const AdSettings& s = AdSettings::Shipped();
    EXPECT_FALSE(s.androidGameId.empty());
    EXPECT_FALSE(s.iosGameId.empty());
    // Stops the test here on a wrong count, because the lines below index both entries. Their
    // order counts too: the plain placement comes first, the rewarded one second.
    ASSERT_EQ(s.placements.size(), 2u);
    EXPECT_EQ(s.placements[0].id, "video");
    EXPECT_FALSE(s.placements[0].rewarded);
    EXPECT_EQ(s.placements[1].id, "rewardedVideo");
    EXPECT_TRUE(s.placements[1].rewarded);
}

struct BadFile {
    const char* text;
    // Part of the message that names the fault.
    const char* says;
};

class BadAdSettings : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadAdSettings, AreRefusedWithTheFileAndThePlace) {
    testkit::TestWorld world;
    const std::string path = Write(world.DataDir(), GetParam().text);
    auto loaded = AdSettings::Load(path);
    ASSERT_FALSE(loaded);
    EXPECT_NE(loaded.Error().find(path), std::string::npos) << loaded.Error();
    EXPECT_NE(loaded.Error().find(GetParam().says), std::string::npos) << loaded.Error();
}

// Apart from the cut-off last text, the rows keep the rest of the file well formed, so the
// expected fault is the one reached. Places in lists count from zero: a bad first placement is
// reported as placements[0].
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAdSettings,
    ::testing::Values(
        BadFile{R"({"iosGameId": "i"})", "missing \"androidGameId\""},
        BadFile{R"({"androidGameId": "a", "iosGameId": ""})", "\"iosGameId\" must be"},
        BadFile{R"({"androidGameId": 12, "iosGameId": "i"})", "\"androidGameId\" must be"},
        BadFile{R"({"androidGameId": "a", "iosGameId": "i", "gameId": "x"})",
                "unknown key \"gameId\""},
        BadFile{R"({"androidGameId": "a", "iosGameId": "i", "placements": {}})",
                "\"placements\" must be a list"},
        BadFile{R"({"androidGameId": "a", "iosGameId": "i", "placements": [{"rewarded": true}]})",
                "placements[0]: missing \"id\""},
        BadFile{R"({"androidGameId": "a", "iosGameId": "i",
                    "placements": [{"id": "v", "rewarded": "yes"}]})",
                "placements[0].rewarded"},
        BadFile{"{\"androidGameId\": ", "not a JSON object"}));

TEST(AdSettings, AMalformedShippedFileIsLoggedOnceAndGivesNoIdentifiers) {
    testkit::TestWorld world;
    AdSettings::UseFile(Write(world.DataDir(), R"({"androidGameId": "a"})"));
    // The file does hold an Android identifier, "a", yet it comes back empty: one missing key
    // discards the whole file rather than leaving half of it in use.
    EXPECT_TRUE(AdSettings::Shipped().androidGameId.empty());
    EXPECT_TRUE(AdSettings::Shipped().iosGameId.empty());
    EXPECT_TRUE(AdSettings::Shipped().placements.empty());
    // Shipped was called three times above, so a single line shows that the failure is remembered
    // and not reported per call.
    ASSERT_EQ(world.LogLines().size(), 1u);
    EXPECT_NE(world.LogLines()[0].find("missing \"iosGameId\""), std::string::npos);
    AdSettings::UseFile("");
}

}  // namespace
