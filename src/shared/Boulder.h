#pragma once

#include "platform/core/Component.h"

namespace Dusklore {

// Marks an object an enemy cannot push through: its chase stops when it runs into one.
class Boulder : public platform::Component {};

}  // namespace Dusklore
