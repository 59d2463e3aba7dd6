#include "GameClasses.h"

#include "camera/CameraClasses.h"
#include "creatures/CreatureClasses.h"
#include "hazards/HazardClasses.h"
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
    RegisterCreatureClasses();
}

}  // namespace Dusklore
