/*
 * Registers the menu's component classes with the component registry, each under a string equal to
 * its class name. A new menu component needs its own line here, and a changed string no longer
 * matches data that uses the old name.
 */
#include "menu/MenuClasses.h"

#include "menu/AchievementInfo.h"
#include "menu/Dial.h"
#include "menu/DialPad.h"
#include "menu/MenuInfo.h"
#include "menu/PlayButton.h"
#include "menu/QuitPrompt.h"
#include "menu/SpreadRotation.h"
#include "menu/StageInfo.h"
#include "menu/StageSelector.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterMenuClasses() {
    using R = platform::ComponentRegistry;
    R::Register<AchievementInfo>("AchievementInfo");
    R::Register<Dial>("Dial");
    R::Register<DialPad>("DialPad");
    R::Register<MenuInfo>("MenuInfo");
    R::Register<PlayButton>("PlayButton");
    R::Register<QuitPrompt>("QuitPrompt");
    R::Register<SpreadRotation>("SpreadRotation");
    R::Register<StageInfo>("StageInfo");
    R::Register<StageSelector>("StageSelector");
}

}  // namespace Dusklore
