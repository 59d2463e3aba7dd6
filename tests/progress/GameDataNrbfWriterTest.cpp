/*
 * Holds the direct writer, GameDataNrbfWriter, to the bytes of the general one, which first turns
 * the tree into an object graph with ToNrbf and then writes that. Small builders make trees with
 * unusual strings, numbers, list capacities and badge lists, and ExpectSameBytes runs each tree
 * through both writers and compares bytes or errors. A table covers chosen shapes and a seeded
 * generator covers mixtures of them. A last test reads the direct writer's output back, so
 * agreement is not the only thing checked.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/serialization/NrbfWriter.h"
#include "progress/GameDataNrbf.h"
#include "progress/GameDataNrbfWriter.h"

namespace Dusklore {
namespace {

using KIND = Achievement::KIND;

const std::string kLibrary = GameDataNrbf::LibraryName("Dusklore", "0.1.0.0");

// What the general writer makes of the progress graph: the reference the saves must match.
platform::Result<std::vector<std::uint8_t>> GraphBytes(const GameData& data,
                                                       const std::string& library) {
    return platform::NrbfWriter::Write(GameDataNrbf::ToNrbf(data, library));
}

// Both writers must succeed or both must fail, and on failure with the same message. The ASSERT
// leaves only this helper, not the calling test, so a caller that wants to stop has to look at
// HasFailure itself.
void ExpectSameBytes(const GameData& data, const std::string& library, const std::string& what) {
    const auto direct = GameDataNrbfWriter::Write(data, library);
    const auto graph = GraphBytes(data, library);
    ASSERT_EQ(direct.Ok(), graph.Ok()) << what << ": " << direct.Error() << graph.Error();
    if (!graph) {
        EXPECT_EQ(direct.Error(), graph.Error()) << what;
        return;
    }
    const std::vector<std::uint8_t>& a = direct.Value();
    const std::vector<std::uint8_t>& b = graph.Value();
    // Finds the first differing byte for the failure message. If one result is the beginning of
    // the other, this is the length of the shorter one.
    std::size_t at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at]) ++at;
    EXPECT_TRUE(a == b) << what << ": " << a.size() << " bytes against " << b.size()
                        << ", first difference at byte " << at;
}

// The badge list stays absent here; callers that want one, even an empty one, set it themselves.
StageData Stage(std::int32_t level, std::optional<std::string> name,
                std::optional<std::string> title) {
    StageData s;
    s.name = std::move(name);
    s.title = std::move(title);
    s.level = level;
    return s;
}

// Adding one by one lets capacity and version grow as they would in use; Stored is for lists that
// need particular values.
RecordList<Achievement> Badges(std::initializer_list<Achievement> badges) {
    RecordList<Achievement> list;
    for (const Achievement& a : badges) list.Add(a);
    return list;
}

GameData WithStages(std::vector<StageData> stages) {
    GameData g;
    g.name = "Dusklore";
    g.developer = "Dusk";
    g.version = "0.1.0";
    // The stage list is present even when no stages are given, which differs in the stream from a
    // tree without a list.
    g.stages.emplace();
    for (StageData& s : stages) g.stages->Add(std::move(s));
    return g;
}

// Badge lists of every shape, in orders that exercise the shared empty array: empty lists of
// capacity 0 in a row, apart, first and last; empty lists that once held items; no list.
std::vector<StageData> MixedBadgeLists() {
    std::vector<RecordList<Achievement>> lists = {
        RecordList<Achievement>(),
        RecordList<Achievement>(),
        Badges({{KIND::Friend, 1, true}}),
        RecordList<Achievement>(),
        RecordList<Achievement>::Stored({}, 4, 9),
        Badges({{KIND::Time, 60, false}, {KIND::Secret, 1, false}, {KIND::Any, 0.5f, true}}),
        RecordList<Achievement>(),
        RecordList<Achievement>(),
        RecordList<Achievement>(),
    };
    std::vector<StageData> stages;
    std::int32_t level = 1;
    for (RecordList<Achievement>& list : lists) {
        StageData s = Stage(level, "Stage" + std::to_string(level), std::nullopt);
        ++level;
        s.achievements = std::move(list);
        stages.push_back(std::move(s));
        // After the fourth list level has become 5, so the stage without a list takes level 5 and
        // the next list goes to level 6. Nine lists thus give ten stages, and the absent list
        // stands between an empty list and one with spare capacity.
        if (level == 5) stages.push_back(Stage(level++, "Stage without list", "x"));
    }
    return stages;
}

std::vector<StageData> ManyStages(int count) {
    std::vector<StageData> stages;
    for (int level = 1; level <= count; ++level) {
        StageData s =
            Stage(level, "Stage" + std::to_string(level), "Title " + std::to_string(level));
        s.enabled = level % 2 == 0;
        s.completed = level % 3 == 0;
        s.timeElapsed = 30.25f + static_cast<float>(level);
        s.attempts = level * 7;
        s.achievements.emplace();
        // The badge count is the remainder of level by 5: level 4 gets four badges, one of each
        // kind, and level 5 gets a present but empty list.
        for (int k = 0; k < level % 5; ++k) {
            s.achievements->Add({static_cast<KIND>(k % 4), static_cast<float>(k), k % 2 == 1});
        }
        stages.push_back(std::move(s));
    }
    return stages;
}

TEST(GameDataNrbfWriter, WritesTheGraphWritersBytes) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Extreme values for every number. Since bytes are compared, a NaN can match itself and -0.0
    // differs from 0.0, neither of which holds for a comparison of floats. The kinds -7 and 9 are
    // outside the four, which Read would refuse but the writers must still agree on.
    StageData odd = Stage(std::numeric_limits<std::int32_t>::min(), "", "");
    odd.timeElapsed = -0.0f;
    odd.attempts = std::numeric_limits<std::int32_t>::max();
    odd.achievements = Badges({{static_cast<KIND>(-7), nan, true}, {static_cast<KIND>(9), inf}});
    // String lengths are stored seven bits to a byte, so 200 needs two bytes and 20000, being
    // above 16383, needs three. The explicit 10 below keeps the text going past its zero byte.
    StageData texts = Stage(2, "D\u00e4mmerung \u6697\u3044 \U0001F987", std::string(200, 'a'));
    texts.achievements = RecordList<Achievement>();
    StageData longText = Stage(3, std::string(20000, 'z'), std::string("nul\0inside", 10));

    GameData absent;  // no texts, no list
    GameData noStages = WithStages({});
    noStages.developer.reset();
    GameData roomyEmpty = noStages;
    roomyEmpty.stages = RecordList<StageData>::Stored({}, 16, -5);
    // Three stages in 700 slots leave 697 empty. The format has a short record for runs of up to
    // 255 empty slots and a longer one beyond that, and this needs the longer one.
    GameData spareSlots = WithStages(ManyStages(3));
    spareSlots.stages = RecordList<StageData>::Stored(
        std::deque<StageData>(spareSlots.stages->begin(), spareSlots.stages->end()), 700, 3);
    GameData wrapped = WithStages(ManyStages(2));
    wrapped.stages = RecordList<StageData>::Stored(
        std::deque<StageData>(wrapped.stages->begin(), wrapped.stages->end()), 2,
        std::numeric_limits<std::int32_t>::min());
    GameData noBadgeListsAtAll = WithStages({Stage(1, "a", "b"), Stage(2, std::nullopt, "c")});
    // 0xC3 opens a two-byte character, but 0x28 cannot continue one. The two invalid texts sit at
    // different depths, in a stage and in the root, and both writers must answer each in the same
    // way.
    GameData invalidUtf8 = WithStages({Stage(1, "Stage1", std::string("\xC3\x28"))});
    GameData invalidRootText = WithStages({});
    invalidRootText.version = std::string("\xED\xA0\x80");  // a surrogate

    struct Case {
        const char* what;
        GameData data;
    };
    const std::vector<Case> cases = {
        {"absent tree", absent},
        {"empty stage list", noStages},
        {"empty stage list with room", roomyEmpty},
        {"unused stage slots past 255", spareSlots},
        {"wrapped list version", wrapped},
        {"one odd stage", WithStages({odd})},
        {"odd strings", WithStages({texts, longText, odd})},
        {"stages without badge lists", noBadgeListsAtAll},
        {"mixed badge lists", WithStages(MixedBadgeLists())},
        {"many stages", WithStages(ManyStages(300))},
        {"invalid UTF-8 in a stage", invalidUtf8},
        {"invalid UTF-8 in the tree", invalidRootText},
    };
    const std::vector<std::string> libraries = {
        kLibrary, "", "Generate, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null"};
    for (const Case& c : cases) {
        // The library name is part of the stream, so each of the twelve trees is written under
        // three names of different length.
        for (const std::string& library : libraries) {
            ExpectSameBytes(c.data, library, std::string(c.what) + " in library '" + library + "'");
        }
    }
}

// Trees drawn at random from the shapes above, for orders of lists no table thought of.
TEST(GameDataNrbfWriter, WritesTheGraphWritersBytesForRandomTrees) {
    // The fixed seed repeats the same trees on every run, so a failing round can be run again.
    // Another standard library may draw different trees, as the standard does not fix how its
    // distributions pick numbers.
    std::mt19937 random(20240611);
    // Draws from 0 to 99, so chance(20) is true for the twenty values 0 to 19.
    const auto chance = [&](int percent) {
        return std::uniform_int_distribution<int>(0, 99)(random) < percent;
    };
    const auto number = [&](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };
    // One text in five is absent; the others repeat one letter 0 to 12 times, so empty texts turn
    // up as well.
    const auto text = [&]() -> std::optional<std::string> {
        if (chance(20)) return std::nullopt;
        return std::string(static_cast<std::size_t>(number(0, 12)),
                           static_cast<char>('a' + number(0, 25)));
    };
    for (int round = 0; round < 200; ++round) {
        GameData g;
        g.name = text();
        g.developer = text();
        g.version = text();
        if (chance(90)) {
            std::deque<StageData> stages;
            const int count = number(0, 12);
            for (int i = 0; i < count; ++i) {
                StageData s = Stage(number(-3, 20), text(), text());
                s.enabled = chance(50);
                s.timeElapsed = static_cast<float>(number(0, 1000)) / 8.0f;
                if (chance(85)) {
                    std::deque<Achievement> badges;
                    const int badgeCount = chance(50) ? 0 : number(1, 5);
                    for (int k = 0; k < badgeCount; ++k) {
                        badges.push_back({static_cast<KIND>(number(0, 3)), 1.5f, chance(50)});
                    }
                    // Capacity never falls below the number of badges. Half the lists are empty,
                    // and of those 60 percent get capacity 0 at once and a quarter of the rest by
                    // drawing 0, so about 35 percent of all lists are empty with no room, the case
                    // that uses the shared array.
                    const int capacity = chance(60) ? badgeCount : badgeCount + number(0, 3);
                    s.achievements =
                        RecordList<Achievement>::Stored(std::move(badges), capacity, number(0, 9));
                }
                stages.push_back(std::move(s));
            }
            // Up to 300 spare slots, so runs of empty slots fall on both sides of 255.
            const int capacity = count + (chance(50) ? 0 : number(0, 300));
            g.stages = RecordList<StageData>::Stored(std::move(stages), capacity, number(0, 99));
        }
        ExpectSameBytes(g, kLibrary, "random tree " + std::to_string(round));
        // Stops at the first bad tree, whose round number is in the message, instead of reporting
        // up to 200 of them.
        if (HasFailure()) break;
    }
}

// A save written straight from the records reads back as the same tree.
TEST(GameDataNrbfWriter, WritesWhatTheReaderTakesBack) {
    // This tree suits the reader because its badge kinds are all among the four; the table's odd
    // stage would be refused.
    const GameData tree = WithStages(MixedBadgeLists());
    const auto bytes = GameDataNrbfWriter::Write(tree, kLibrary);
    ASSERT_TRUE(bytes) << bytes.Error();
    const auto back = GameDataNrbf::Read(bytes.Value());
    ASSERT_TRUE(back) << back.Error();
    EXPECT_TRUE(back.Value() == tree);
}

}  // namespace
}  // namespace Dusklore
