#pragma once

#include "platform/core/Math.h"

namespace Dusklore {

// A touch target that hears whole touches and finger moves.
class ITouchable {
  public:
    virtual ~ITouchable() = default;
    virtual void Touched() = 0;
    virtual void TouchMoved(platform::Vector2 direction) = 0;
};

}  // namespace Dusklore
