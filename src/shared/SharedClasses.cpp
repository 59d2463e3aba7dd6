/*
 * Registers the shared component class Boulder with the component registry by name.
 */
#include "shared/SharedClasses.h"

#include "platform/core/ComponentRegistry.h"
#include "shared/Boulder.h"

namespace Dusklore {

void RegisterSharedClasses() {
    using R = platform::ComponentRegistry;
    R::Register<Boulder>("Boulder");
}

}  // namespace Dusklore
