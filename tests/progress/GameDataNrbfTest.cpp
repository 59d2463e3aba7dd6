/*
 * Checks the binary form of a GameData tree against files written by the platform's own formatter.
 * Each golden file is paired with a tree built here by hand: reading the file must give the tree,
 * and writing the tree must give the file's bytes where no string instance is shared. Further
 * tests send a tree through Write and Read, and damage a good stream at chosen bytes to see which
 * error Read gives. The golden files must be present in the fixture directory set at build time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "progress/GameDataNrbf.h"

namespace Dusklore {
namespace {

using Bytes = std::vector<std::uint8_t>;
using KIND = Achievement::KIND;

// The library of the program that wrote the golden files with the platform's formatter.
const std::string kGoldenLibrary =
    "Generate, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

// Reads in binary mode so that no byte is translated as a line ending. The check is EXPECT because
// ASSERT needs a function that returns void; a file that cannot be opened therefore fails the test
// and yields an empty vector.
Bytes Fixture(const std::string& name) {
    std::ifstream file(std::string(DUSKLORE_NRBF_FIXTURES) + "/" + name, std::ios::binary);
    EXPECT_TRUE(file.good()) << name;
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

// The badge list is present but empty, so a test that wants no list at all has to reset it.
StageData Stage(std::string name, std::optional<std::string> title, std::int32_t level) {
    StageData s;
    s.name = std::move(name);
    s.title = std::move(title);
    s.level = level;
    s.achievements.emplace();
    return s;
}

GameData Game() {
    GameData g;
    g.name = "Dusklore";
    g.developer = "Dusk";
    g.version = "0.1.0";
    g.stages.emplace();
    return g;
}

// The trees the generator program built, field for field.
GameData GoldenOneStage() {
    GameData g = Game();
    StageData s = Stage("Stage1", "\u00c9cho \u2014 premier pas \u2713", 1);
    s.enabled = true;
    s.completed = true;
    s.timeElapsed = 75.5f;
    s.attempts = 3;
    // Badges go in through Add, in the generator's order, because the list's capacity and change
    // count are written to the file too and must come out the same.
    for (const Achievement& a :
         {Achievement{KIND::Friend, 1, true}, Achievement{KIND::Time, 60, false},
          Achievement{KIND::Secret, 1, false}, Achievement{KIND::Any, 0.1f, false},
          Achievement{KIND::Time, 30, true}}) {
        s.achievements->Add(a);
    }
    g.stages->Add(s);
    return g;
}

GameData GoldenManyStages() {
    GameData g = Game();
    for (std::int32_t level = 1; level <= 5; ++level) {
        std::optional<std::string> title;
        // Level 3 has no title, levels 2 and 4 have the same text, and levels 1 and 5 get "Stage
        // 1" and "Stage 5". The repeated title is what makes the file share a string.
        if (level != 3) {
            title = level % 2 == 0 ? "Shared title" : "Stage " + std::to_string(level);
        }
        StageData s = Stage("Stage" + std::to_string(level), title, level);
        s.enabled = level <= 2;
        s.attempts = level * 2;
        if (level == 2) {
            s.achievements->Add(Achievement{KIND::Time, 42.25f, false});
        }
        g.stages->Add(s);
    }
    return g;
}

GameData GoldenBigList() {
    GameData g = Game();
    std::deque<StageData> stages;
    for (std::int32_t level = 1; level <= 300; ++level) {
        stages.push_back(Stage("Stage" + std::to_string(level), "", level));
    }
    // Made with capacity 300, filled, then widened to 600: widening is not a change.
    g.stages = RecordList<StageData>::Stored(std::move(stages), 600, 300);
    return g;
}

GameData GoldenEmptyStages() {
    return Game();
}

// Pairs a fixture file with the tree it must hold. sharesStrings takes a pair out of the byte
// comparison but not out of the reading test.
struct Golden {
    const char* file;
    GameData tree;
    bool sharesStrings;  // the generator used one string instance twice
};

std::vector<Golden> Goldens() {
    return {{"absent.bin", GameData{}, false},
            {"empty_stages.bin", GoldenEmptyStages(), false},
            {"one_stage.bin", GoldenOneStage(), false},
            {"many_stages.bin", GoldenManyStages(), true},
            {"big_list.bin", GoldenBigList(), true}};  // every title is the one interned ""
}

TEST(GameDataNrbf, ReadsGoldenFiles) {
    for (const Golden& golden : Goldens()) {
        const auto read = GameDataNrbf::Read(Fixture(golden.file));
        ASSERT_TRUE(read) << golden.file << ": " << read.Error();
        EXPECT_TRUE(read.Value() == golden.tree) << golden.file;
    }
}

TEST(GameDataNrbf, WritesWhatThePlatformFormatterWrites) {
    for (const Golden& golden : Goldens()) {
        if (golden.sharesStrings) {
            continue;  // our texts are distinct strings; the file's bytes differ by the sharing
        }
        // The library name is stored in the stream, so the bytes can match only with the
        // generator's name, not with one from LibraryName.
        const auto written = GameDataNrbf::Write(golden.tree, kGoldenLibrary);
        ASSERT_TRUE(written) << written.Error();
        EXPECT_TRUE(written.Value() == Fixture(golden.file)) << golden.file;
    }
}

TEST(GameDataNrbf, RoundTripKeepsEveryField) {
    GameData g;
    g.name = "Dusklore";
    g.version = "";  // empty, unlike the absent developer
    std::deque<StageData> stages;
    StageData first = Stage("Stage1", "D\u00e4mmerung \u6697\u3044 \U0001F987", 1);
    first.enabled = true;
    first.completed = true;
    first.timeElapsed = 59.99f;
    first.attempts = 7;
    // The five badges run through kinds 0, 1, 2, 3 and 0 again, with data from 0 to 2 in steps of
    // 0.5 and every other one completed.
    for (int i = 0; i < 5; ++i) {
        first.achievements->Add(
            Achievement{static_cast<KIND>(i % 4), 0.5f * static_cast<float>(i), i % 2 == 0});
    }
    stages.push_back(first);
    stages.push_back(Stage("Stage2", std::nullopt, 2));  // no title, empty badge list
    StageData third = Stage("Stage 3", "", -3);
    third.achievements.reset();  // no badge list at all
    stages.push_back(third);
    // Capacity 16 for three stages and version 1234 are values that adding three items would not
    // produce, so they can come back only if the stream carries them.
    g.stages = RecordList<StageData>::Stored(std::move(stages), 16, 1234);

    const auto written = GameDataNrbf::Write(g, GameDataNrbf::LibraryName("Dusklore", "0.1.0.0"));
    ASSERT_TRUE(written) << written.Error();
    const auto read = GameDataNrbf::Read(written.Value());
    ASSERT_TRUE(read) << read.Error();
    const GameData& back = read.Value();
    EXPECT_TRUE(back == g);
    // These checks name the details one by one, so they hold whatever the tree's equality
    // compares: absent against empty, and the lists' capacity and version. Five badges added one
    // at a time grow the capacity from 4 to 8.
    EXPECT_FALSE(back.developer.has_value());
    EXPECT_EQ(back.version, std::optional<std::string>(""));
    EXPECT_EQ(back.stages->Capacity(), 16);
    EXPECT_EQ(back.stages->Version(), 1234);
    EXPECT_EQ((*back.stages)[0].achievements->Capacity(), 8);
    EXPECT_FALSE((*back.stages)[1].title.has_value());
    EXPECT_EQ((*back.stages)[1].achievements->Count(), 0u);
    EXPECT_FALSE((*back.stages)[2].achievements.has_value());
}

// Overwrites bytes in place at the first match, so the stream keeps its length. The pattern must
// occur, and the replacement, which may be longer than the pattern, must fit before the end.
Bytes Patched(Bytes bytes, const Bytes& pattern, const Bytes& replacement) {
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    std::copy(replacement.begin(), replacement.end(), at);
    return bytes;
}

Bytes Text(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The text copy knows the four kinds only, so a save with another kind is refused as it is read
// rather than written out as a copy that cannot be read back.
TEST(GameDataNrbf, RefusesABadgeKindOutsideTheFour) {
    // -1 and 4 lie directly outside the range 0 to 3. Write accepts them, which is how the test
    // gets a stream for Read to refuse.
    for (const std::int32_t kind : {-1, 4, 7}) {
        GameData g = Game();
        StageData s = Stage("Stage1", "One", 1);
        s.achievements->Add(Achievement{static_cast<KIND>(kind), 1, false});
        g.stages->Add(s);
        const auto bytes = GameDataNrbf::Write(g, kGoldenLibrary);
        ASSERT_TRUE(bytes) << bytes.Error();
        const auto read = GameDataNrbf::Read(*bytes);
        ASSERT_FALSE(read) << kind;
        EXPECT_EQ(read.Error(),
                  "save data does not hold progress: GameData.stages[0].achievements[0].kind: "
                  "expected a badge kind 0 to 3, got " +
                      std::to_string(kind));
    }
}

TEST(GameDataNrbf, RefusesStreamsThatHoldNoProgress) {
    const Bytes good = Fixture("one_stage.bin");
    // In one_stage.bin the stage list's _items refers to object 7, then _size and _version follow.
    const Bytes items = {0x09, 0x07, 0, 0, 0};
    struct Case {
        const char* what;
        Bytes bytes;
        const char* message;
    };
    // The stage list holds one stage in an array of four slots: a count of 5 exceeds the array,
    // while a count of 0 leaves the stage in a slot that should be empty. Renamed classes and
    // members keep their length, as the byte before each name gives it, so the stream still parses
    // and the error comes from the progress check. The 3 after Achievement is its member count and
    // picks the class's own record. That literal is split because A and c would otherwise be read
    // as part of the hex escape.
    const std::vector<Case> cases = {
        {"another root class", Patched(good, Text("\x08GameData"), Text("\x08GameDatX")),
         "GameData: expected an object of class GameData"},
        {"count beyond the item array", Patched(good, items, {0x09, 0x07, 0, 0, 0, 0x05}),
         "count 5 does not fit an item array of 4"},
        {"item past the count", Patched(good, items, {0x09, 0x07, 0, 0, 0, 0x00}),
         "GameData.stages[0]: a slot past the list's count is not empty"},
        {"member missing", Patched(good, Text("\x05level"), Text("\x05lever")),
         "GameData.stages[0]: the object has no member level"},
        {"badge of another class",
         Patched(good,
                 Text("\x0b"
                      "Achievement\x03"),
                 Text("\x0b"
                      "Achievemenz\x03")),
         "GameData.stages[0].achievements[0]: expected an object of class Achievement"},
        {"damaged stream", Bytes(good.begin(), good.begin() + 100),
         "damaged object stream at byte"},
    };
    for (const Case& c : cases) {
        const auto result = GameDataNrbf::Read(c.bytes);
        ASSERT_FALSE(result) << c.what;
        EXPECT_NE(result.Error().find(c.message), std::string::npos)
            << c.what << ": " << result.Error();
    }
}

}  // namespace
}  // namespace Dusklore
