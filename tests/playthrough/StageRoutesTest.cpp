#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "GameStart.h"
#include "Route.h"
#include "RouteWalker.h"
#include "SavedStage.h"
#include "TestWorld.h"
#include "creatures/Enemy.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "progress/DataManager.h"
#include "progress/KindNames.h"

namespace {

using KIND = Dusklore::Achievement::KIND;

// One stage played along its route on the shipped scene: where it must lead and which of its
// badges the route earns (every other badge of the stage must stay unearned).
struct StageRoute {
    const char* scene;
    const char* route;  // under routes/
    const char* next;
    std::vector<KIND> badges;
    // Creatures awake or asleep at the win that the exit takes in before the scene moves on
    // (only the last stage's exit swallows them).
    int swallowed = 0;
};

void PrintTo(const StageRoute& row, std::ostream* os) {
    *os << row.scene << " by " << row.route;
}

const char* KindName(KIND kind) {
    for (const auto& [name, k] : platform::EnumNames<KIND>::kNames) {
        if (k == kind) return name;
    }
    return "?";
}

class StageRoutes : public ::testing::TestWithParam<StageRoute> {
  protected:
    testkit::TestWorld world{50};
};

TEST_P(StageRoutes, TheRouteReachesTheExitEarnsItsBadgesAndLeadsOn) {
    const StageRoute& row = GetParam();
    auto route =
        testkit::Route::Load(std::string(DUSKLORE_PLAYTHROUGH_DIR) + "/routes/" + row.route);
    ASSERT_TRUE(route) << route.Error();
    platform::InputModule* input = testkit::StartGame(world, row.scene);
    ASSERT_NE(input, nullptr);
    const Dusklore::StageData* record = Dusklore::DataManager::GetStageData(row.scene);
    ASSERT_NE(record, nullptr);
    const int level = record->level;

    const testkit::RouteOutcome outcome = testkit::RouteWalker(world, *input).Walk(*route);
    ASSERT_EQ(outcome.end, testkit::RouteOutcome::End::Won) << outcome.Describe() << "\n"
                                                            << outcome.Timeline();

    const Dusklore::StageData saved = testkit::SavedStage(level);
    EXPECT_TRUE(saved.completed);
    ASSERT_TRUE(saved.achievements);
    for (const KIND kind : row.badges) {
        EXPECT_TRUE(std::any_of(saved.achievements->begin(), saved.achievements->end(),
                                [&](const Dusklore::Achievement& a) { return a.kind == kind; }))
            << "the stage has no " << KindName(kind) << " badge";
    }
    for (const Dusklore::Achievement& a : *saved.achievements) {
        const bool expected =
            std::find(row.badges.begin(), row.badges.end(), a.kind) != row.badges.end();
        EXPECT_EQ(a.completed, expected)
            << KindName(a.kind) << " badge, finished in " << saved.timeElapsed << " s";
    }

    std::vector<platform::SceneObject*> creatures;
    for (Dusklore::Enemy* e : world.GetScene().FindComponents<Dusklore::Enemy>())
        if (e->Object().ActiveInHierarchy()) creatures.push_back(&e->Object());
    // A win moves on after a few seconds, the slow white ending before the credits after about
    // half a minute; forty are plenty.
    int swallowed = 0;
    for (double t = 0; t < 40 && world.GetScene().Name() == row.scene; t += world.FrameTime()) {
        swallowed = static_cast<int>(std::count_if(
            creatures.begin(), creatures.end(), [](auto* o) { return !o->ActiveInHierarchy(); }));
        world.Frames(1);
    }
    EXPECT_EQ(world.GetScene().Name(), row.next);
    EXPECT_EQ(swallowed, row.swallowed);
}

INSTANTIATE_TEST_SUITE_P(
    Shipped, StageRoutes,
    ::testing::Values(
        StageRoute{"Stage1", "Stage1.route", "Stage2", {KIND::Time}},
        StageRoute{"Stage2", "Stage2.route", "Stage3", {KIND::Time, KIND::Secret}},
        StageRoute{"Stage3", "Stage3.route", "Stage4", {KIND::Time, KIND::Secret}},
        StageRoute{"Stage4", "Stage4.route", "Stage5", {KIND::Time, KIND::Secret}},
        StageRoute{"Stage5", "Stage5.route", "Stage6", {KIND::Friend, KIND::Time, KIND::Secret}},
        StageRoute{"Stage6", "Stage6.route", "Stage7", {KIND::Friend, KIND::Time}},
        StageRoute{"Stage7", "Stage7.route", "Stage8", {KIND::Time}},
        StageRoute{
            "Stage8", "Stage8.route", "Credits", {KIND::Friend, KIND::Time, KIND::Secret}, 2}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
