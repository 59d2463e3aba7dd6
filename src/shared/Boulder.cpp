#include "shared/Boulder.h"

#include "platform/core/ComponentRegistry.h"

namespace Dusklore {

PLATFORM_REGISTER_COMPONENT(Boulder);

}  // namespace Dusklore
