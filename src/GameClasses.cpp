/*
 * Registers the engine's component classes first, then those of the game one area at a time, each
 * through a function its own area supplies; a new area needs both its include and its call added
 * here.
 */
#include "GameClasses.h"

#include "ads/AdsClasses.h"
#include "camera/CameraClasses.h"
#include "creatures/CreatureClasses.h"
#include "hazards/HazardClasses.h"
#include "mechanisms/MechanismClasses.h"
#include "menu/MenuClasses.h"
#include "platform/PlatformClasses.h"
#include "player/PlayerClasses.h"
#include "shared/SharedClasses.h"
#include "stage/StageClasses.h"

namespace Dusklore {

void RegisterGameClasses() {
    platform::RegisterPlatformClasses();
    RegisterSharedClasses();
    RegisterPlayerClasses();
    RegisterStageClasses();
    RegisterHazardClasses();
    RegisterMechanismClasses();
    RegisterCameraClasses();
    RegisterAdsClasses();
    RegisterMenuClasses();
    RegisterCreatureClasses();
}

}  // namespace Dusklore
