/*
 * Writes the current level's number and title into a caption whenever the component is enabled.
 */
#include "menu/MenuInfo.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"

namespace Dusklore {

void MenuInfo::Describe(platform::ClassBuilder<MenuInfo>& d) {
    d.Field("stageTitle", &MenuInfo::stageTitle);
}

void MenuInfo::OnEnable() {
    stageData = DataManager::GetStageData(DataManager::CurrentLevel());
    // With no record the old caption stays; a missing title leaves just the number.
    if (stageData && stageTitle) {
        stageTitle->text = std::to_string(stageData->level) + " " + stageData->title.value_or("");
    }
}

}  // namespace Dusklore
