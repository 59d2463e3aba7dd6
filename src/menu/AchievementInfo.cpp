/*
 * Fills one badge row from the achievement handed to it, switching between two pictures and
 * writing the caption. StageInfo picks the achievement by the row's kind and then calls
 * SetAchievement.
 */
#include "menu/AchievementInfo.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "shared/NumberFormat.h"

namespace Dusklore {

using KIND = Achievement::KIND;

void AchievementInfo::Describe(platform::ClassBuilder<AchievementInfo>& d) {
    d.Field("disabledImage", &AchievementInfo::disabledImage);
    d.Field("enabledImage", &AchievementInfo::enabledImage);
    d.Field("label", &AchievementInfo::label);
    d.Field("kind", &AchievementInfo::kind);
}

void AchievementInfo::SetAchievement(const Achievement& achievement) {
    // The two pictures get opposite states, so a reused row never shows both.
    if (disabledImage) disabledImage->Object().SetActive(!achievement.completed);
    if (enabledImage) enabledImage->Object().SetActive(achievement.completed);
    if (!label) return;
    // The caption follows the achievement's kind, not the row's own field, so the caller must
    // match them.
    switch (achievement.kind) {
        case KIND::Friend:
            label->text = "Rescue friend";
            break;
        case KIND::Time:
            label->text = "Finish under " + NumberFormat::Grouped(achievement.data, 0) + " seconds";
            break;
        case KIND::Secret:
            label->text = "Find secret";
            break;
        case KIND::Any:
            // Cleared, so that no caption from an earlier call stays.
            label->text = "";
            break;
    }
}

}  // namespace Dusklore
