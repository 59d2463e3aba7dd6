#pragma once

#include "platform/core/Math.h"

namespace Dusklore {

// A creature that hears echoes: `pos` is where the echo that reached it came from.
class IEnemy {
  public:
    virtual ~IEnemy() = default;
    virtual void ParticleCollide(platform::Vector2 pos) = 0;
};

}  // namespace Dusklore
