#include "GameClasses.h"

#include "ads/AdsClasses.h"
#include "camera/CameraClasses.h"
#include "hazards/HazardClasses.h"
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
    RegisterCameraClasses();
    RegisterAdsClasses();
    RegisterMenuClasses();
}

}  // namespace Dusklore
