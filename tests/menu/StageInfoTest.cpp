/*
 * Checks the menu's texts and markers: the stage panel with its badge rows and totals, the
 * caption, the numbering of arms and the stage selector. Small fixtures build the objects in code
 * and link them by hand; each test then sets the progress, calls the component directly or runs
 * one frame, and reads back texts and active flags. The progress store is shared by all of them,
 * so it is reset before a test puts its own records in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialWorld.h"
#include "TestWorld.h"
#include "menu/AchievementInfo.h"
#include "menu/MenuInfo.h"
#include "menu/SpreadRotation.h"
#include "menu/StageInfo.h"
#include "menu/StageSelector.h"
#include "platform/core/Scene.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "stage/Stage.h"

using namespace platform;
using Dusklore::Achievement;
using Dusklore::AchievementInfo;
using Dusklore::DataManager;
using Dusklore::StageData;
using KIND = Achievement::KIND;

namespace {

// `data` is the limit in seconds for a Time badge, as in "Finish under 30 seconds" for 30.
Achievement Badge(KIND kind, float data, bool earned = false) {
    Achievement a;
    a.kind = kind;
    a.data = data;
    a.completed = earned;
    return a;
}

// Builds a stage that is always open, whether completed or not, so the tests vary completion
// alone.
StageData Record(int level, const char* title, bool completed, float time,
                 const std::vector<Achievement>& badges) {
    StageData s;
    s.name = "Stage" + std::to_string(level);
    s.title = title;
    s.level = level;
    s.enabled = true;
    s.completed = completed;
    s.timeElapsed = time;
    // Without badges the achievements stay unset, which is not the same as an empty list.
    if (!badges.empty()) {
        s.achievements.emplace();
        for (const Achievement& a : badges) s.achievements->Add(a);
    }
    return s;
}

// An info panel with rows for Friend, Time and Secret, as the menu has it.
struct Panel {
    // Row 0 is Friend, row 1 Time and row 2 Secret, and the tests index them by that order. The
    // rows are collected but not handed to the panel: a test that shows badges assigns
    // `achievementInfos` itself, and the totals' text and icon are likewise left for the tests
    // that need them.
    Panel() {
        DataManager::Reset();
        Scene& scene = world.NewScene("Menu");
        SceneObject& o = scene.CreateObject("Info");
        info = o.AddComponent<Dusklore::StageInfo>();
        info->stageTitle = scene.CreateObject("Title", &o).AddComponent<Text>();
        info->completedTime = scene.CreateObject("Time", &o).AddComponent<Text>();
        info->completedGo = &scene.CreateObject("Finished", &o);
        info->achievementsContainer = &scene.CreateObject("Badges", &o);
        for (KIND kind : {KIND::Friend, KIND::Time, KIND::Secret}) {
            SceneObject& row = scene.CreateObject("Row", info->achievementsContainer);
            auto* r = row.AddComponent<AchievementInfo>();
            r->kind = kind;
            r->disabledImage = scene.CreateObject("Dim", &row).AddComponent<Image>();
            r->enabledImage = scene.CreateObject("Bright", &row).AddComponent<Image>();
            r->label = scene.CreateObject("Label", &row).AddComponent<Text>();
            rows.push_back(r);
        }
    }
    testkit::TestWorld world;
    Dusklore::StageInfo* info = nullptr;
    std::vector<AchievementInfo*> rows;
};

// One panel takes three calls in a row, so each has to undo what the one before it left: the
// marker goes off again and the badge holder, hidden for the first stage, comes back for the
// second.
TEST(StageInfo, AFinishedStageShowsItsBestTimeAndMarker) {
    Panel p;
    p.info->achievementInfos = p.rows;
    const StageData done = Record(2, "The Narrow Ways", true, 42.5f, {});
    p.info->SetStageInfo(&done);
    EXPECT_EQ(p.info->stageTitle->text, "The Narrow Ways");
    EXPECT_EQ(p.info->completedTime->text, "42.50");
    EXPECT_TRUE(p.info->completedGo->ActiveSelf());
    // No badges: the holder goes.
    EXPECT_FALSE(p.info->achievementsContainer->ActiveSelf());
    const StageData open = Record(3, "Still Water", false, 0, {Badge(KIND::Time, 60)});
    // An unfinished stage shows a dash, not its stored time of 0.
    p.info->SetStageInfo(&open);
    EXPECT_EQ(p.info->completedTime->text, "-");
    EXPECT_FALSE(p.info->completedGo->ActiveSelf());
    EXPECT_TRUE(p.info->achievementsContainer->ActiveSelf());
    // Nothing to show: the panel keeps what it showed.
    p.info->SetStageInfo(nullptr);
    EXPECT_EQ(p.info->stageTitle->text, "Still Water");
}

TEST(StageInfo, ShowsARowForEachBadgeKindTheStageHas) {
    Panel p;
    p.info->achievementInfos = p.rows;
    // The stage has no Secret badge, so the third row has to disappear. Of the other two one is
    // earned and one is not, which covers both images of a row.
    const StageData s =
        Record(3, "Still Water", true, 80, {Badge(KIND::Friend, 1, true), Badge(KIND::Time, 30)});
    p.info->SetStageInfo(&s);
    EXPECT_TRUE(p.rows[0]->Object().ActiveSelf());
    EXPECT_TRUE(p.rows[1]->Object().ActiveSelf());
    EXPECT_FALSE(p.rows[2]->Object().ActiveSelf());
    EXPECT_EQ(p.rows[0]->label->text, "Rescue friend");
    EXPECT_EQ(p.rows[1]->label->text, "Finish under 30 seconds");
    // Earned bright, the rest dim.
    EXPECT_TRUE(p.rows[0]->enabledImage->Object().ActiveSelf());
    EXPECT_FALSE(p.rows[0]->disabledImage->Object().ActiveSelf());
    EXPECT_FALSE(p.rows[1]->enabledImage->Object().ActiveSelf());
    EXPECT_TRUE(p.rows[1]->disabledImage->Object().ActiveSelf());
}

struct LabelCase {
    Achievement badge;
    const char* text;
};

class BadgeLabel : public ::testing::TestWithParam<LabelCase> {};

TEST_P(BadgeLabel, SaysWhatTheBadgeAsksFor) {
    Panel p;
    // The row built for Time is given badges of each kind, so the text has to follow the badge and
    // not the row's own `kind`.
    p.rows[1]->SetAchievement(GetParam().badge);
    EXPECT_EQ(p.rows[1]->label->text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadgeLabel,
    ::testing::Values(LabelCase{Badge(KIND::Friend, 1), "Rescue friend"},
                      LabelCase{Badge(KIND::Secret, 1), "Find secret"},
                      LabelCase{Badge(KIND::Any, 1), ""},
                      // Rounded to whole seconds, thousands grouped.
                      LabelCase{Badge(KIND::Time, 29.6f), "Finish under 30 seconds"},
                      LabelCase{Badge(KIND::Time, 29.4f), "Finish under 29 seconds"},
                      LabelCase{Badge(KIND::Time, 1234.4f), "Finish under 1,234 seconds"}));

// Stage A gives 1 earned of 1 and stage B 1 of 2, together 2/3. Counting the unfinished stage C as
// well would give 3/4.
TEST(StageInfo, BadgeTotalsCountTheFinishedStagesBadges) {
    Panel p;
    Dusklore::GameData data;
    data.stages.emplace();
    data.stages->Add(Record(1, "A", true, 10, {Badge(KIND::Time, 60, true)}));
    data.stages->Add(
        Record(2, "B", true, 10, {Badge(KIND::Time, 5), Badge(KIND::Secret, 1, true)}));
    // Not finished: its earned badge does not count.
    data.stages->Add(Record(3, "C", false, 0, {Badge(KIND::Friend, 1, true)}));
    DataManager::ReplaceGameData(data);
    Scene& scene = p.world.GetScene();
    p.info->badgeTotals = scene.CreateObject("Totals").AddComponent<Text>();
    p.info->badgeTotalsIcon = scene.CreateObject("Icon").AddComponent<Image>();
    // The totals are filled in while the world runs, so the records and both links have to be in
    // place before this first frame.
    p.world.Frames(1);
    EXPECT_EQ(p.info->badgeTotals->text, "2/3");
    EXPECT_TRUE(p.info->badgeTotals->Object().ActiveSelf());
    EXPECT_TRUE(p.info->badgeTotalsIcon->Object().ActiveSelf());
}

TEST(StageInfo, NoBadgeTotalsBeforeAStageWithBadgesIsFinished) {
    Panel p;
    // These stages are neither completed nor given badges, so there is nothing to count and both
    // the text and the icon are hidden, with no "0/0" shown.
    DataManager::ReplaceGameData(menutest::Stages(3, {1}));
    Scene& scene = p.world.GetScene();
    p.info->badgeTotals = scene.CreateObject("Totals").AddComponent<Text>();
    p.info->badgeTotalsIcon = scene.CreateObject("Icon").AddComponent<Image>();
    p.world.Frames(1);
    EXPECT_FALSE(p.info->badgeTotals->Object().ActiveSelf());
    EXPECT_FALSE(p.info->badgeTotalsIcon->Object().ActiveSelf());
}

// The caption is refreshed when its object becomes active, so after each change of level the test
// switches the object off and on again.
TEST(MenuInfo, CaptionsTheStagePlayedLastEachTimeItIsShown) {
    testkit::TestWorld world;
    DataManager::Reset();
    Dusklore::GameData data;
    data.stages.emplace();
    // Levels 3 and 4 sit at positions 0 and 1 of the list, so a lookup by position in place of
    // level would miss them.
    data.stages->Add(Record(3, "Still Water", false, 0, {}));
    data.stages->Add(Record(4, "Caves", false, 0, {}));
    DataManager::ReplaceGameData(data);
    DataManager::SetCurrentLevel(4);
    SceneObject& o = world.NewScene("Menu").CreateObject("Caption");
    // Kept inactive until `stageTitle` is linked, because the first activation already writes the
    // caption.
    o.SetActive(false);
    auto* text = o.AddComponent<Text>();
    o.AddComponent<Dusklore::MenuInfo>()->stageTitle = text;
    o.SetActive(true);
    EXPECT_EQ(text->text, "4 Caves");
    DataManager::SetCurrentLevel(3);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(text->text, "3 Still Water");
    // A level without a record leaves it.
    DataManager::SetCurrentLevel(9);
    o.SetActive(false);
    o.SetActive(true);
    EXPECT_EQ(text->text, "3 Still Water");
}

// Four arms stand 360 / 4 = 90 degrees apart. The third has no label: it still takes its place at
// 180 degrees but uses up no number, so the fourth arm reads 3.
TEST(SpreadRotation, TurnsEveryArmAndNumbersTheLabelledOnes) {
    testkit::TestWorld world;
    Scene& scene = world.NewScene("Menu");
    std::vector<SceneObject*> arms;
    for (int i = 0; i < 4; ++i) {
        SceneObject& arm = scene.CreateObject("Arm");
        if (i != 2) scene.CreateObject("Label", &arm).AddComponent<RichTextLabel>();
        arms.push_back(&arm);
    }
    auto* spread = scene.CreateObject("Layout").AddComponent<Dusklore::SpreadRotation>();
    spread->arms = arms;
    spread->translate = {2, 0.5f, 0};
    // With `execute` unset the call must leave the arms as they are; the same call after setting
    // it does the layout.
    spread->OnValidate();
    EXPECT_FLOAT_EQ(arms[1]->GetTransform().LocalRotation(), 0) << "not asked to";
    spread->execute = true;
    spread->OnValidate();
    const std::vector<float> angles{0, 90, 180, 270};
    const std::vector<std::string> numbers{"1", "2", "", "3"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(arms[i]->GetTransform().LocalRotation(), angles[i]);
        auto* label = arms[i]->GetComponentInChildren<RichTextLabel>();
        EXPECT_EQ(label ? label->text : "", numbers[i]);
        if (label) {
            // The offset is local to the arm, so it is the same for each label however far its arm
            // is turned.
            EXPECT_EQ(label->GetTransform().LocalPosition(), (Vector2{2, 0.5f}));
        }
    }
}

// The selection point on its own: labels entering it, and the play request.
struct Selection {
    // No physics module is added here: the tests hand colliders to OnTriggerEnter themselves,
    // which fixes the order in which labels enter. The panel gets just a title and a time, with no
    // marker or badge holder.
    Selection() {
        DataManager::Reset();
        Scene& scene = world.NewScene("Menu");
        SceneObject& point = scene.CreateObject("Selector");
        selector = point.AddComponent<Dusklore::StageSelector>();
        stage = scene.CreateObject("Stage").AddComponent<Dusklore::Stage>();
        selector->stage = stage;
        SceneObject& panel = scene.CreateObject("Info");
        info = panel.AddComponent<Dusklore::StageInfo>();
        info->stageTitle = scene.CreateObject("Title", &panel).AddComponent<Text>();
        info->completedTime = scene.CreateObject("Time", &panel).AddComponent<Text>();
        selector->stageInfo = info;
    }
    // The text is set before the collider is returned, since the selector reads it as the label
    // enters. The object belongs to the scene, so the reference holds as long as the scene does.
    Collider2D& Label(const std::string& text) {
        SceneObject& o = world.GetScene().CreateObject("Label");
        o.AddComponent<RichTextLabel>()->text = text;
        return *o.AddComponent<BoxCollider2D>();
    }
    testkit::TestWorld world;
    Dusklore::StageSelector* selector = nullptr;
    Dusklore::Stage* stage = nullptr;
    Dusklore::StageInfo* info = nullptr;
};

// The selector starts out on Stage1, so a play request has a target even when no label has touched
// the point.
TEST(StageSelector, PlayBeforeAnyLabelEnteredStartsTheFirstStage) {
    Selection s;
    s.selector->PlaySelectedStage();
    EXPECT_EQ(s.stage->nextScene, "Stage1");
}

TEST(StageSelector, ALockedLabelSelectsNoStageAndLeavesThePanel) {
    Selection s;
    DataManager::ReplaceGameData(menutest::Stages(3, {1, 2}));
    SceneObject& plain = s.world.GetScene().CreateObject("Plain");
    // A collider without a label is passed over, and the selection stays at its starting value.
    s.selector->OnTriggerEnter(*plain.AddComponent<BoxCollider2D>());
    EXPECT_EQ(s.selector->SelectedStage(), "Stage1");
    s.selector->OnTriggerEnter(s.Label("2"));
    EXPECT_EQ(s.info->stageTitle->text, "Stage number 2");
    s.selector->OnTriggerEnter(s.Label("-"));
    // The name is "Stage" plus the label's text, so a dash gives "Stage-". It matches no record,
    // and the panel goes on showing stage 2 while the selection has already changed.
    EXPECT_EQ(s.selector->SelectedStage(), "Stage-");
    EXPECT_EQ(s.info->stageTitle->text, "Stage number 2");
    // A level without a record leaves it too.
    s.selector->OnTriggerEnter(s.Label("7"));
    EXPECT_EQ(s.info->stageTitle->text, "Stage number 2");
    EXPECT_TRUE(s.world.Logged("SelectedStage: Stage2"));
    EXPECT_TRUE(s.world.Logged("SelectedStage: Stage-"));
    // Such a selection names no scene: the stage refuses to move on.
    s.selector->PlaySelectedStage();
    EXPECT_EQ(s.world.GetScene().Name(), "Menu");
}

}  // namespace
