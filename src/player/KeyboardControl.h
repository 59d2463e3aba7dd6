#pragma once

#include <array>

#include "platform/core/Math.h"

namespace Dusklore {

// Desktop steering: W A S D set the direction, the digits 1 to 4 choose a walking speed, and
// left Shift runs one unit per second faster than the cap allows.
class KeyboardControl {
  public:
    float keyboardSpeed = 1.0f;
    static constexpr std::array<float, 4> SPEEDS{0.25f, 0.5f, 0.75f, 1.0f};

    // A velocity of length up to `maxSpeed` (+1 with Shift), z = 0, from this frame's keys.
    platform::Vector3 GetTranslation(float maxSpeed);
    float Speed() const { return speed; }

  private:
    float speed = 0;
};

}  // namespace Dusklore
