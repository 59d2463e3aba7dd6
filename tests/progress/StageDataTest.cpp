/*
 * Checks a stage record's badge attempts, its ordering by level and its one-line text form. The
 * badge cases run from a table: each builds a fresh stage, makes one attempt and compares both the
 * returned result and the completed flags left behind. The two can differ, which is why both are
 * held in the table. The other tests set fields directly and call Compare or ToString.
 */
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "progress/StageData.h"

namespace Dusklore {
namespace {

using KIND = Achievement::KIND;

struct Badges {
    const char* what;
    std::optional<std::vector<Achievement>> before;  // nothing: the stage has no badge list
    KIND kind;
    float data;
    bool result;
    std::vector<bool> earnedAfter;
};

// The result is that of the last badge of the given kind, while a badge passed earlier keeps its
// flag. With limits 60 and 30 and a time of 45, the first is earned and the second is not, so the
// attempt returns false although a badge was won.
const std::vector<Badges> kAttemptCases = {
    {"last matching badge decides",
     std::vector<Achievement>{{KIND::Time, 60, false}, {KIND::Time, 30, false}},
     KIND::Time,
     45,
     false,
     {true, false}},
    {"earlier success is overwritten, not combined",
     std::vector<Achievement>{
         {KIND::Time, 60, false}, {KIND::Friend, 1, false}, {KIND::Time, 50, false}},
     KIND::Time,
     55,
     false,
     {true, false, false}},
    {"last one succeeding wins",
     std::vector<Achievement>{{KIND::Time, 30, false}, {KIND::Time, 60, false}},
     KIND::Time,
     45,
     true,
     {false, true}},
    {"only the given kind is tested",
     std::vector<Achievement>{{KIND::Friend, 1, false}, {KIND::Secret, 1, false}},
     KIND::Secret,
     1,
     true,
     {false, true}},
    {"no badge of that kind",
     std::vector<Achievement>{{KIND::Friend, 1, false}},
     KIND::Time,
     1,
     false,
     {false}},
    {"Any matches only badges stored as Any",
     std::vector<Achievement>{{KIND::Friend, 1, false}, {KIND::Any, 1, false}},
     KIND::Any,
     5,
     true,
     {false, true}},
    {"empty badge list", std::vector<Achievement>{}, KIND::Friend, 1, false, {}},
    {"no badge list at all", std::nullopt, KIND::Friend, 1, false, {}},
};

TEST(StageData, AttemptAchievement) {
    for (const Badges& c : kAttemptCases) {
        StageData stage;
        if (c.before) {
            // The list is created only when the case has one, which keeps an absent list apart
            // from an empty one.
            stage.achievements.emplace();
            for (const Achievement& a : *c.before) {
                stage.achievements->Add(a);
            }
        }
        EXPECT_EQ(stage.AttemptAchievement(c.kind, c.data), c.result) << c.what;
        std::vector<bool> earned;
        if (stage.achievements) {
            for (const Achievement& a : *stage.achievements) {
                earned.push_back(a.completed);
            }
            // Each Add raises the version by one, so two badges give 2. Marking a badge through
            // Set would raise it further and fail here.
            EXPECT_EQ(stage.achievements->Version(), static_cast<std::int32_t>(c.before->size()))
                << c.what << ": badges change in place, the list does not";
        }
        EXPECT_EQ(earned, c.earnedAfter) << c.what;
    }
}

TEST(StageData, CompareSubtractsLevels) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    struct Case {
        std::int32_t x, y, expected;
    };
    // The last two cases leave the 32-bit range and must wrap: the minimum less 1 gives the
    // maximum, and the maximum less -1 gives the minimum.
    for (const Case& c :
         std::vector<Case>{{2, 5, -3}, {5, 2, 3}, {4, 4, 0}, {kMin, 1, kMax}, {kMax, -1, kMin}}) {
        StageData x;
        x.level = c.x;
        StageData y;
        y.level = c.y;
        // The order comes from the two arguments alone; the record Compare is called on is a
        // default one.
        EXPECT_EQ(StageData().Compare(x, y), c.expected) << c.x << " - " << c.y;
    }
}

TEST(StageData, ToStringLine) {
    StageData reached;
    reached.name = "Stage3";
    reached.level = 3;
    reached.enabled = true;
    reached.attempts = 2;
    EXPECT_EQ(
        reached.ToString(),
        "name: Stage3 title:  level: 3 enabled: True completed: False timeElapsed: 0 attempts: 2");

    StageData done;
    done.name = "Stage1";
    done.title = "First";
    done.level = 1;
    done.enabled = true;
    done.completed = true;
    done.timeElapsed = 75.5f;
    done.attempts = 12;
    EXPECT_EQ(done.ToString(),
              "name: Stage1 title: First level: 1 enabled: True completed: True timeElapsed: 75.5 "
              "attempts: 12");

    // Empty name and title still keep their labels and separators, hence the double spaces.
    EXPECT_EQ(StageData().ToString(),
              "name:  title:  level: 0 enabled: False completed: False timeElapsed: 0 attempts: 0");

    // A best time summed from frame times shows as the player would read it.
    done.timeElapsed = 14.800001f;
    EXPECT_EQ(done.ToString(),
              "name: Stage1 title: First level: 1 enabled: True completed: True timeElapsed: 14.8 "
              "attempts: 12");
}

}  // namespace
}  // namespace Dusklore
