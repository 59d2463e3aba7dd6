/*
 * Runs one table of badge attempts against the achievement rules, first on a single Achievement
 * and then through AttemptAchievement on a stage. Both the answer of the attempt and the completed
 * flag it leaves behind are compared.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "progress/Achievement.h"
#include "progress/StageData.h"

namespace Dusklore {
namespace {

using KIND = Achievement::KIND;
// Comparisons with NaN are false, so a NaN on either side, attempt or threshold, is expected to
// earn nothing.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// success is what the attempt returns, earnedAfter the flag that stays. They differ for a badge
// earned before: 75 s against a limit of 60 returns false, yet the badge remains earned.
struct BadgeCase {
    const char* what;
    KIND kind;
    float data;
    bool earnedBefore;
    float attempt;
    bool success;
    bool earnedAfter;
};

// Each case runs once through Achievement::Attempt and once through a stage holding only that
// badge: the two must agree.
const std::vector<BadgeCase> kBadgeCases = {
    {"time under the limit", KIND::Time, 60.0f, false, 59.99f, true, true},
    {"time exactly at the limit", KIND::Time, 60.0f, false, 60.0f, false, false},
    {"time over the limit", KIND::Time, 60.0f, false, 60.01f, false, false},
    {"friend reached", KIND::Friend, 1.0f, false, 1.0f, true, true},
    {"friend not reached", KIND::Friend, 1.0f, false, 0.5f, false, false},
    {"secret above the threshold", KIND::Secret, 1.0f, false, 2.0f, true, true},
    {"any at the threshold", KIND::Any, 3.0f, false, 3.0f, true, true},
    {"earned badge stays earned", KIND::Time, 60.0f, true, 75.0f, false, true},
    {"earned friend stays earned", KIND::Friend, 1.0f, true, 0.0f, false, true},
    {"NaN attempt on time", KIND::Time, 60.0f, false, kNaN, false, false},
    {"NaN attempt on friend", KIND::Friend, 1.0f, false, kNaN, false, false},
    {"NaN threshold", KIND::Secret, kNaN, false, 1.0f, false, false},
};

TEST(Achievement, BadgeTestAloneAndThroughTheStage) {
    for (const BadgeCase& c : kBadgeCases) {
        Achievement badge{c.kind, c.data, c.earnedBefore};
        EXPECT_EQ(badge.Attempt(c.attempt), c.success) << c.what;
        EXPECT_EQ(badge.completed, c.earnedAfter) << c.what;

        // Built from the row again, as the attempt above may have changed badge. The list of
        // achievements has to be created before anything is added to it.
        StageData stage;
        stage.achievements.emplace();
        stage.achievements->Add(Achievement{c.kind, c.data, c.earnedBefore});
        EXPECT_EQ(stage.AttemptAchievement(c.kind, c.attempt), c.success) << c.what << " (stage)";
        EXPECT_EQ((*stage.achievements)[0].completed, c.earnedAfter) << c.what << " (stage)";
    }
}

}  // namespace
}  // namespace Dusklore
