/*
 * Checks how argument lists become options and how bad ones are turned away. Parse hands
 * ParseCommandLine a made-up program name followed by a test's own arguments, and the tests judge
 * the result it returns. An accepted list must leave stop false before its options are compared; a
 * refused one must set stop or exit code 2 and explain itself in message. The last test pins the
 * exact wording for bad counts and durations.
 */
#include <gtest/gtest.h>

#include <vector>

#include "CommandLine.h"

using dusklore_app::ParseCommandLine;

namespace {

dusklore_app::ParsedCommandLine Parse(std::vector<std::string> args) {
    // The program name goes in before any pointer is taken, because inserting may move the strings
    // and leave earlier pointers dangling. argv points into args, so it holds good only until this
    // function returns.
    args.insert(args.begin(), "dusklore");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(CommandLineTest, ReadsEveryOption) {
    auto p =
        Parse({"--scene", "Stage2", "--headless", "--frames", "120", "--fps", "30", "--data-dir",
               "/tmp/x", "--log", "/tmp/x/l.txt", "--seed", "7", "--audio-out", "/tmp/a.wav"});
    ASSERT_FALSE(p.stop) << p.message;
    EXPECT_EQ(p.options.scene, "Stage2");
    EXPECT_TRUE(p.options.headless);
    EXPECT_EQ(p.options.frames, 120);
    EXPECT_EQ(p.options.fps, 30);
    EXPECT_EQ(p.options.dataDir, "/tmp/x");
    EXPECT_EQ(p.options.seed, 7u);
    EXPECT_EQ(p.options.audioOut, "/tmp/a.wav");
}

TEST(CommandLineTest, ReadsTheSoakAndFaultOptions) {
    auto p = Parse(
        {"--headless", "--frames", "10", "--monkey", "42", "--inject-file-error", "rename:EROFS"});
    ASSERT_FALSE(p.stop) << p.message;
    EXPECT_EQ(p.options.monkey, 42u);
    EXPECT_EQ(p.options.injectFileError, "rename:EROFS");
    EXPECT_FALSE(Parse({}).options.monkey);
}

TEST(CommandLineTest, TheLocalAdsPlayUnlessToldToFailOrNeverGetReady) {
    EXPECT_EQ(Parse({}).options.ads, "normal");
    EXPECT_EQ(Parse({"--ads", "fail"}).options.ads, "fail");
    EXPECT_EQ(Parse({"--ads", "not-ready"}).options.ads, "not-ready");
}

// Some of these are refused for what is absent, not for a bad value: --headless alone stops,
// though it passes beside --frames 10 above, and --monkey 5 alone stops, though --monkey 42 passes
// beside --headless and --frames.
TEST(CommandLineTest, BadArgumentsStopWithOneLineAndCodeTwo) {
    for (const auto& args : std::vector<std::vector<std::string>>{
             {"--bogus"},
             {"--headless"},
             {"--frames", "-3"},
             {"--fps", "0"},
             {"--input", "/no/such/file"},
             {"--ads", "sometimes"},
             {"--monkey", "5"},
             {"--monkey", "5", "--frames", "9", "--input", "/dev/null"},
             {"--inject-file-error", "write"},
             {"--inject-file-error", "sync:EIO"}}) {
        auto p = Parse(args);
        EXPECT_TRUE(p.stop) << args[0];
        EXPECT_EQ(p.exitCode, 2) << args[0];
        // A line break anywhere fails this, even one at the very end of the message.
        EXPECT_EQ(p.message.find('\n'), std::string::npos) << p.message;
    }
}

TEST(CommandLineTest, OverviewIsAFlagThatIsOffUnlessGiven) {
    EXPECT_FALSE(Parse({}).options.overview);
    const auto p = Parse({"--overview", "--headless", "--frames", "2", "--screenshot", "s.png"});
    ASSERT_FALSE(p.stop) << p.message;
    EXPECT_TRUE(p.options.overview);
    EXPECT_EQ(p.options.screenshot, "s.png");
    const auto windowed = Parse({"--overview", "--scene", "Stage2"});
    ASSERT_FALSE(windowed.stop) << windowed.message;
    EXPECT_TRUE(windowed.options.overview);
}

// Bad counts are said in words of the game's own, not as CLI11's range of every double.
TEST(CommandLineTest, CountsAndDurationsSayWhatTheyWant) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--headless", "--frames", "0"},
         "dusklore: --frames: expected a whole number of at least 1 (see --help)"},
        {{"--headless", "--frames", "abc"},
         "dusklore: --frames: expected a whole number of at least 1 (see --help)"},
        {{"--headless", "--frames", "2.5"},
         "dusklore: --frames: expected a whole number of at least 1 (see --help)"},
        {{"--headless", "--seconds", "0"},
         "dusklore: --seconds: expected a number of seconds above 0 (see --help)"},
        {{"--headless", "--seconds", "inf"},
         "dusklore: --seconds: expected a number of seconds above 0 (see --help)"},
    };
    for (const auto& c : cases) {
        auto p = Parse(c.args);
        // Index 2 is the option's value, so a failure names the case by it. A new case needs at
        // least three arguments, or this reads past the end of the list.
        EXPECT_EQ(p.exitCode, 2) << c.args[2];
        EXPECT_EQ(p.message, c.message);
    }
    // 1 is the smallest count the message allows, so a limit that is off by one shows up here.
    auto ok = Parse({"--headless", "--frames", "1"});
    EXPECT_FALSE(ok.stop) << ok.message;
    EXPECT_EQ(ok.options.frames, 1);
}

}  // namespace
