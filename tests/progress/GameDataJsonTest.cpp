/*
 * Checks the JSON text form of a GameData tree in both directions: ToText makes the text, and
 * FromText gives a result holding either a tree or an error. One test sends a tree through both,
 * one pins the exact text, and two feed handwritten text to the reader alone. They share no state,
 * so they can run in any order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/GameDataJson.h"

namespace Dusklore {
namespace {

using KIND = Achievement::KIND;

// The stages differ in their optional parts: the first has a title and two badges, the second an
// empty badge list, the third no list. The developer stays absent while the version is empty, so a
// format that merged absent with empty would fail the round trip.
GameData Tree() {
    GameData g;
    g.name = "Dusklore";
    g.version = "";
    g.stages.emplace();
    StageData first;
    first.name = "Stage1";
    first.title = "\u00c9cho \u2014 premier pas";
    first.level = 1;
    first.enabled = true;
    first.timeElapsed = 0.1f;
    first.attempts = 2;
    first.achievements.emplace();
    first.achievements->Add(Achievement{KIND::Time, 75.5f, true});
    first.achievements->Add(Achievement{KIND::Secret, 1, false});
    g.stages->Add(first);
    StageData second;
    second.name = "Stage2";
    second.level = 2;
    second.timeElapsed = 14.800001f;  // more digits than a log line shows
    second.achievements.emplace();
    g.stages->Add(second);
    StageData third;
    third.name = "Stage3";
    third.level = 3;
    g.stages->Add(third);
    return g;
}

TEST(GameDataJson, RoundTripKeepsEveryField) {
    const GameData tree = Tree();
    const auto back = GameDataJson::FromText(GameDataJson::ToText(tree));
    ASSERT_TRUE(back) << back.Error();
    EXPECT_TRUE(back.Value() == tree);
}

TEST(GameDataJson, TextShape) {
    GameData g;
    g.name = "Dusklore";
    g.stages.emplace();
    StageData s;
    s.name = "Stage1";
    s.level = 1;
    s.timeElapsed = 0.1f;
    s.achievements.emplace();
    s.achievements->Add(Achievement{KIND::Secret, 1, false});
    g.stages->Add(s);
    // The whole text is compared, so key order, indentation and the final newline all count.
    // Absent texts appear as null, a kind is its number (Secret is 2), and 0.1f must print as 0.1.
    EXPECT_EQ(GameDataJson::ToText(g), R"({
    "name": "Dusklore",
    "developer": null,
    "version": null,
    "stages": [
        {
            "name": "Stage1",
            "title": null,
            "level": 1,
            "enabled": false,
            "completed": false,
            "timeElapsed": 0.1,
            "attempts": 0,
            "achievements": [
                {
                    "kind": 2,
                    "data": 1.0,
                    "completed": false
                }
            ]
        }
    ]
}
)");
}

TEST(GameDataJson, MissingKeysGiveEmptyValues) {
    const auto read = GameDataJson::FromText(R"({"stages": [{"level": 4, "achievements": [{}]}]})");
    ASSERT_TRUE(read) << read.Error();
    // A missing key must equal the field of a freshly built record, and {} in the badge list still
    // counts as one badge.
    GameData expected;
    expected.stages.emplace();
    StageData s;
    s.level = 4;
    s.achievements.emplace();
    s.achievements->Add(Achievement{});
    expected.stages->Add(s);
    EXPECT_TRUE(read.Value() == expected);
    EXPECT_TRUE(GameDataJson::FromText("{}").Value() == GameData{});
}

TEST(GameDataJson, RefusesTheWrongShape) {
    struct Case {
        const char* text;
        const char* message;
    };
    // 1e400 is beyond a double and fails in the parse; 1e39 fits a double but not a float, whose
    // limit is about 3.4e38, so it is refused with its field's path. 3000000000 passes 2147483647,
    // the largest 32-bit integer.
    const std::vector<Case> cases = {
        {"", "cannot be parsed"},
        {R"({"name": "x")", "cannot be parsed"},
        {R"({"stages": [{"timeElapsed": 1e400}]})", "cannot be parsed"},
        {"[]", "GameData: expected an object, found array"},
        {R"({"name": 5})", "GameData.name: expected a string, found 5"},
        {R"({"stages": {}})", "GameData.stages: expected an array, found an object"},
        {R"({"stages": [1]})", "GameData.stages[0]: expected an object, found number"},
        {R"({"stages": [{}, {"level": "3"}]})",
         "GameData.stages[1].level: expected a 32-bit integer"},
        {R"({"stages": [{"level": 1.5}]})", "GameData.stages[0].level: expected a 32-bit integer"},
        {R"({"stages": [{"level": 3000000000}]})",
         "GameData.stages[0].level: expected a 32-bit integer"},
        {R"({"stages": [{"enabled": 1}]})", "GameData.stages[0].enabled: expected true or false"},
        {R"({"stages": [{"timeElapsed": 1e39}]})",
         "GameData.stages[0].timeElapsed: expected a number within"},
        {R"({"stages": [{"achievements": [{"kind": "Time"}]}]})",
         "GameData.stages[0].achievements[0].kind: expected a 32-bit integer"},
        {R"({"stages": [{"achievements": [{"data": "x"}]}]})",
         "GameData.stages[0].achievements[0].data: expected a number"},
    };
    for (const Case& c : cases) {
        const auto result = GameDataJson::FromText(c.text);
        ASSERT_FALSE(result) << c.text;
        // A substring is enough, so a case may give just the start of a longer message.
        EXPECT_NE(result.Error().find(c.message), std::string::npos)
            << c.text << ": " << result.Error();
    }
}

}  // namespace
}  // namespace Dusklore
