#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "progress/GameDataJson.h"

namespace Dusklore {
namespace {

using KIND = Achievement::KIND;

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
    const auto back = GameDataJson::FromText(GameDataJson::ToText(tree), "copy.json");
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
    const auto read =
        GameDataJson::FromText(R"({"stages": [{"level": 4, "achievements": [{}]}]})", "p.json");
    ASSERT_TRUE(read) << read.Error();
    GameData expected;
    expected.stages.emplace();
    StageData s;
    s.level = 4;
    s.achievements.emplace();
    s.achievements->Add(Achievement{});
    expected.stages->Add(s);
    EXPECT_TRUE(read.Value() == expected);
    EXPECT_TRUE(GameDataJson::FromText("{}", "p.json").Value() == GameData{});
}

TEST(GameDataJson, RefusesTheWrongShape) {
    struct Case {
        const char* text;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"", "progress.json: not valid JSON at byte 1"},
        {R"({"name": "x")", "progress.json: not valid JSON at byte 13"},
        {R"({"stages": [{"timeElapsed": 1e400}]})",
         "progress.json: not valid JSON: number overflow"},
        {"[]", "progress.json: expected an object, got []"},
        {R"({"name": 5})", "progress.json: /name: expected a text, got 5"},
        {R"({"stages": {}})", "progress.json: /stages: expected a list, got {}"},
        {R"({"stages": [1]})", "progress.json: /stages/0: expected an object, got 1"},
        {R"({"stages": [{}, {"level": "3"}]})",
         "progress.json: /stages/1/level: expected an integer, got \"3\""},
        {R"({"stages": [{"level": 1.5}]})", "progress.json: /stages/0/level: expected an integer"},
        {R"({"stages": [{"level": 3000000000}]})",
         "progress.json: /stages/0/level: expected a 32-bit integer"},
        {R"({"stages": [{"enabled": 1}]})",
         "progress.json: /stages/0/enabled: expected true or false, got 1"},
        {R"({"stages": [{"timeElapsed": 1e39}]})",
         "progress.json: /stages/0/timeElapsed: expected a number within"},
        {R"({"stages": [{"achievements": [{"kind": "Time"}]}]})",
         "progress.json: /stages/0/achievements/0/kind: expected one of 0 (Friend), 1 (Time), 2 "
         "(Secret), 3 (Any), got \"Time\""},
        {R"({"stages": [{"achievements": [{"kind": 7}]}]})",
         "progress.json: /stages/0/achievements/0/kind: expected one of 0 (Friend), 1 (Time), 2 "
         "(Secret), 3 (Any), got 7"},
        {R"({"stages": [{"achievements": [{"data": "x"}]}]})",
         "progress.json: /stages/0/achievements/0/data: expected a number"},
        {R"({"stages": [{"levle": 1}]})", "progress.json: /stages/0/levle: unknown key"},
    };
    for (const Case& c : cases) {
        const auto result = GameDataJson::FromText(c.text, "progress.json");
        ASSERT_FALSE(result) << c.text;
        EXPECT_NE(result.Error().find(c.message), std::string::npos)
            << c.text << ": " << result.Error();
    }
}

}  // namespace
}  // namespace Dusklore
