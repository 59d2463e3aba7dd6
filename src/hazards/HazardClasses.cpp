/*
 * Enters the hazard components in the component registry, each under a string equal to its class
 * name.
 */
#include "hazards/HazardClasses.h"

#include "hazards/Chains.h"
#include "hazards/EndingExit.h"
#include "hazards/Exit.h"
#include "hazards/IntermittantWindPocket.h"
#include "hazards/KillZone.h"
#include "hazards/Pool.h"
#include "hazards/WindStream.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterHazardClasses() {
    using R = platform::ComponentRegistry;
    // The string is separate from the type, so renaming a class in code leaves its registered name
    // as it was.
    R::Register<Chains>("Chains");
    R::Register<EndingExit>("EndingExit");
    R::Register<Exit>("Exit");
    R::Register<IntermittantWindPocket>("IntermittantWindPocket");
    R::Register<KillZone>("KillZone");
    R::Register<Pool>("Pool");
    R::Register<WindStream>("WindStream");
}

}  // namespace Dusklore
