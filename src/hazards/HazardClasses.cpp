#include "hazards/HazardClasses.h"

#include "hazards/EndingExit.h"
#include "hazards/Exit.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterHazardClasses() {
    using R = platform::ComponentRegistry;
    R::Register<EndingExit>("EndingExit");
    R::Register<Exit>("Exit");
}

}  // namespace Dusklore
