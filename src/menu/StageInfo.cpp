/*
 * Fills the stage panel from two sides. Start writes the badge totals over the finished stages
 * once, and SetStageInfo shows one stage's record each time it is called, handing each badge row
 * the achievement of its kind. The totals are not recounted when the selection changes.
 */
#include "menu/StageInfo.h"

#include "menu/AchievementInfo.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "shared/NumberFormat.h"

namespace Dusklore {

using KIND = Achievement::KIND;

void StageInfo::Describe(platform::ClassBuilder<StageInfo>& d) {
    d.Field("stageTitle", &StageInfo::stageTitle);
    d.Field("completedGo", &StageInfo::completedGo);
    d.Field("completedTime", &StageInfo::completedTime);
    d.Field("achievementInfos", &StageInfo::achievementInfos);
    d.Field("badgeTotals", &StageInfo::badgeTotals);
    d.Field("badgeTotalsIcon", &StageInfo::badgeTotalsIcon);
    d.Field("achievementsContainer", &StageInfo::achievementsContainer);
}

void StageInfo::Start() {
    // The text and its icon are shown or hidden as a pair, so with either unset both are left
    // alone.
    if (!badgeTotals || !badgeTotalsIcon) return;
    const int earned = DataManager::CountAchievements(KIND::Any, true, true);
    // Differs from the count above only in the last argument, so the two do not overlap: 3 earned
    // and 2 open give "3/5".
    const int open = DataManager::CountAchievements(KIND::Any, true, false);
    // Out of every badge of the finished stages; nothing to show before a stage with badges
    // is finished.
    const int total = earned + open;
    badgeTotals->text = std::to_string(earned) + "/" + std::to_string(total);
    badgeTotals->Object().SetActive(total >= 1);
    badgeTotalsIcon->Object().SetActive(total >= 1);
}

void StageInfo::SetStageInfo(const StageData* stageData) {
    if (!stageData) return;
    if (completedGo) completedGo->SetActive(stageData->completed);
    if (stageTitle) stageTitle->text = stageData->title.value_or("");
    if (completedTime) {
        completedTime->text =
            stageData->completed ? NumberFormat::Grouped(stageData->timeElapsed, 2) : "-";
    }
    // A stage may have no list at all or an empty one; both hide the container.
    const bool hasBadges = stageData->achievements && stageData->achievements->Count() > 0;
    if (achievementsContainer) achievementsContainer->SetActive(hasBadges);
    for (AchievementInfo* row : achievementInfos) {
        if (!row) continue;
        // Matched by kind, not by position, so the order of rows is free. The first badge of a
        // kind wins, and a badge whose kind has no row is not shown.
        const Achievement* found = nullptr;
        if (stageData->achievements) {
            for (const Achievement& a : *stageData->achievements) {
                if (a.kind == row->kind) {
                    found = &a;
                    break;
                }
            }
        }
        // A row without a match is hidden, since it would otherwise still show the previous
        // stage's badge.
        row->Object().SetActive(found != nullptr);
        if (found) row->SetAchievement(*found);
    }
}

}  // namespace Dusklore
