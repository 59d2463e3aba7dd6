/*
 * Enters the mechanism components in the component registry, each under a string equal to its
 * class name.
 */
#include "mechanisms/MechanismClasses.h"

#include "mechanisms/DisableAfterEnable.h"
#include "mechanisms/EnableAnimationOnTriggerEnter.h"
#include "mechanisms/Gate.h"
#include "mechanisms/InvokeOnCollision.h"
#include "mechanisms/LoopAmbience.h"
#include "mechanisms/Openable.h"
#include "mechanisms/Oscillate.h"
#include "mechanisms/PlayColliderSound.h"
#include "mechanisms/RandomEmit.h"
#include "mechanisms/Switch.h"
#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

void RegisterMechanismClasses() {
    using R = platform::ComponentRegistry;
    // The class is a template argument, so its header is included above; adding a mechanism to
    // this list takes both an include and a line here.
    R::Register<DisableAfterEnable>("DisableAfterEnable");
    R::Register<EnableAnimationOnTriggerEnter>("EnableAnimationOnTriggerEnter");
    R::Register<Gate>("Gate");
    R::Register<InvokeOnCollision>("InvokeOnCollision");
    R::Register<LoopAmbience>("LoopAmbience");
    // Gate derives from this class, yet the base has an entry of its own beside it.
    R::Register<Openable>("Openable");
    R::Register<Oscillate>("Oscillate");
    R::Register<PlayColliderSound>("PlayColliderSound");
    R::Register<RandomEmit>("RandomEmit");
    R::Register<Switch>("Switch");
}

}  // namespace Dusklore
