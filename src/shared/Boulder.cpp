#include "shared/Boulder.h"

#include "platform/core/ComponentRegistry.h"

namespace Dusklore {}  // namespace Dusklore
