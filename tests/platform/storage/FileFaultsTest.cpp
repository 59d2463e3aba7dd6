#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "TestWorld.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/FileFaults.h"
#include "platform/storage/Files.h"
#include "platform/storage/Preferences.h"

using namespace platform;

namespace {

// Clears the fault however the test ends, so no other test sees it.
struct FaultScope {
    explicit FaultScope(FileFaults::Fault fault) { FileFaults::Set(fault); }
    ~FaultScope() { FileFaults::Clear(); }
};

// A failure at any step before the rename leaves the old content and no temporary file, and
// says which file and why.
TEST(FileFaults, AFailedStepOfAnAtomicWriteKeepsTheOldContent) {
    testkit::TestWorld world;
    const std::string path = DataFolder::File("save.bin");
    const struct {
        FileStep step;
        int error;
        const char* says;
    } cases[] = {
        {FileStep::OpenWrite, EACCES, "cannot open "},  // permission denied
        {FileStep::OpenWrite, EROFS, "cannot open "},   // read-only folder
        {FileStep::Write, ENOSPC, "cannot write "},     // disk full
        {FileStep::Write, EDQUOT, "cannot write "},
        {FileStep::Flush, EIO, "cannot write "},
        {FileStep::Close, EIO, "cannot write "},
        {FileStep::Rename, EACCES, "cannot replace "},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::WriteAtomically(path, "old"));
        FaultScope fault({c.step, c.error, "save.bin"});
        const Status s = Files::WriteAtomically(path, "new");
        ASSERT_FALSE(s) << c.says;
        EXPECT_EQ(s.Error().rfind(c.says, 0), 0u) << s.Error();
        EXPECT_NE(s.Error().find(std::strerror(c.error)), std::string::npos) << s.Error();
        EXPECT_EQ(*Files::ReadAllText(path), "old") << s.Error();
        EXPECT_FALSE(Files::Exists(path + ".tmp")) << s.Error();
    }
}

// A failed folder flush comes after the rename: the new content is there, and the caller hears
// that it may not last a power cut.
TEST(FileFaults, AFailedFolderFlushIsReportedWithTheNewContentInPlace) {
    testkit::TestWorld world;
    const std::string path = DataFolder::File("save.bin");
    ASSERT_TRUE(Files::WriteAtomically(path, "old"));
    FaultScope fault({FileStep::FolderFlush, EIO, "save.bin"});
    const Status s = Files::WriteAtomically(path, "new");
    ASSERT_FALSE(s);
    EXPECT_EQ(s.Error(), "cannot flush the folder of " + path + ": " + std::strerror(EIO));
    EXPECT_EQ(*Files::ReadAllText(path), "new");
}

// Only paths holding the fault's part fail: the scene and asset reads of a run go on.
TEST(FileFaults, OnlyMatchingPathsFail) {
    testkit::TestWorld world;
    ASSERT_TRUE(Files::WriteAllText(DataFolder::File("a.txt"), "a"));
    ASSERT_TRUE(Files::WriteAllText(DataFolder::File("b.txt"), "b"));
    FaultScope fault({FileStep::Read, EIO, "a.txt"});
    const auto a = Files::ReadAllText(DataFolder::File("a.txt"));
    ASSERT_FALSE(a);
    EXPECT_EQ(a.Error(), "cannot read " + DataFolder::File("a.txt") + ": " + std::strerror(EIO));
    EXPECT_EQ(*Files::ReadAllText(DataFolder::File("b.txt")), "b");
}

// A preferences file that cannot be read now is not damaged: the run plays on defaults, says
// so once, and does not write the defaults over it.
TEST(FileFaults, UnreadablePreferencesAreLeftAsTheyAre) {
    testkit::TestWorld world;
    Preferences::SetInt("claps", 7);
    ASSERT_TRUE(Preferences::Save());
    const std::string before = *Files::ReadAllText(Preferences::FilePath());
    {
        FaultScope fault({FileStep::OpenRead, EMFILE, "preferences.json"});
        Preferences::Reload();
        EXPECT_EQ(Preferences::GetInt("claps", 20), 20);
        Preferences::SetInt("claps", 3);
        EXPECT_FALSE(Preferences::Save());
    }
    EXPECT_EQ(*Files::ReadAllText(Preferences::FilePath()), before);
    ASSERT_EQ(world.LogLines().size(), 1u);
    EXPECT_EQ(world.LogLines()[0], "The preferences file cannot be read now (cannot open " +
                                       Preferences::FilePath() + ": " + std::strerror(EMFILE) +
                                       "); using defaults and leaving the file as it is");
    Preferences::Reload();
    EXPECT_EQ(Preferences::GetInt("claps", 20), 7);
}

TEST(FileFaults, ParsesStepAndErrorNames) {
    const auto fault = FileFaults::Parse("folder-flush:ENOSPC");
    ASSERT_TRUE(fault) << fault.Error();
    EXPECT_EQ(fault->step, FileStep::FolderFlush);
    EXPECT_EQ(fault->error, ENOSPC);
    for (const char* bad : {"", "write", "write:", "sync:EIO", "write:EAGAIN", "write:eio"}) {
        EXPECT_FALSE(FileFaults::Parse(bad)) << bad;
    }
}

}  // namespace
