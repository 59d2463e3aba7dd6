/*
 * Registers the stage's component classes with the platform's registry, each under a string equal
 * to its type name. Plain types such as OnTurtleSetDelegate are not components and have no line
 * here.
 */
#include "stage/StageClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "stage/BadgeCollected.h"
#include "stage/CreditsRoll.h"
#include "stage/FadeGraphics.h"
#include "stage/Hud.h"
#include "stage/NextScene.h"
#include "stage/PauseToggle.h"
#include "stage/SettingsPanel.h"
#include "stage/Stage.h"
#include "stage/StealthSwitch.h"
#include "stage/Transitioner.h"

namespace Dusklore {

void RegisterStageClasses() {
    using R = platform::ComponentRegistry;
    // The string is a literal of its own, so renaming a class leaves its registered name
    // unchanged.
    R::Register<BadgeCollected>("BadgeCollected");
    R::Register<CreditsRoll>("CreditsRoll");
    R::Register<FadeGraphics>("FadeGraphics");
    R::Register<Hud>("Hud");
    R::Register<NextScene>("NextScene");
    R::Register<PauseToggle>("PauseToggle");
    R::Register<SettingsPanel>("SettingsPanel");
    R::Register<Stage>("Stage");
    R::Register<StealthSwitch>("StealthSwitch");
    R::Register<Transitioner>("Transitioner");
}

}  // namespace Dusklore
