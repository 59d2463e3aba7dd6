#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace platform {

// The one random-number generator the game shares.
class Random {
  public:
    static void Reseed(std::uint32_t seed);
    // Uniform in [0, 1].
    static float Value();
    // Uniform in [min, max].
    static float Range(float min, float max);
    // Uniform integer in [min, max).
    static int Range(int min, int max);
    // Uniform point inside the unit disc.
    static Vector2 InsideUnitCircle();
};

}  // namespace platform
