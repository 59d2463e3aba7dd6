#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "Game.h"
#include "TestWorld.h"
#include "platform/storage/Files.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    auto text = platform::Files::ReadAllText(file.string());
    EXPECT_TRUE(text) << file;
    return text ? *text : "";
}

// One headless run of the real game into its own data folder.
int RunGameInto(const fs::path& dir, const std::string& input, const std::string& record,
                std::optional<double> seconds, float fps = 60) {
    dusklore_app::Options o;
    o.headless = true;
    o.scene = "Stage1";
    o.dataDir = dir.string();
    o.logFile = (dir / "log.txt").string();
    o.inputScript = input;
    o.recordFile = record;
    o.seconds = seconds;
    o.fps = fps;
    fs::create_directories(dir);
    return dusklore_app::RunGame(o);
}

TEST(RecordAndReplay, AReplayedRecordingGivesTheSameLogSaveAndRecording) {
    const fs::path root = testkit::MakeTempDir("record");
    const std::string walk = std::string(DUSKLORE_PLAYTHROUGH_DIR) + "/stage1-walk.input";
    ASSERT_EQ(RunGameInto(root / "played", walk, (root / "run.rec").string(), 16.0, 50), 0);
    // The recording alone, without --seconds and at another frame rate: it plays its own frame
    // times to its end.
    ASSERT_EQ(RunGameInto(root / "replayed", (root / "run.rec").string(),
                          (root / "again.rec").string(), std::nullopt),
              0);

    const std::string log = Read(root / "played" / "log.txt");
    EXPECT_NE(log.find("success Time True"), std::string::npos) << "the walk reached the exit";
    // Compared whole, but not printed whole: the files are long.
    EXPECT_TRUE(Read(root / "replayed" / "log.txt") == log);
    EXPECT_TRUE(Read(root / "replayed" / "GameData.bin") == Read(root / "played" / "GameData.bin"));
    EXPECT_TRUE(Read(root / "again.rec") == Read(root / "run.rec"));
    const std::string rec = Read(root / "run.rec");
    EXPECT_NE(rec.find(" frame 0.0199999996\n"), std::string::npos) << rec.substr(0, 300);
    EXPECT_NE(rec.find(" key down W\n"), std::string::npos);
    fs::remove_all(root);
}

}  // namespace
