#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace Dusklore {

// Gamepad steering: the left stick's deflection stands for the phone's tilt, full deflection for
// the tilt that gives full speed, so the speed bands and stealth work as with tilt. A stick at
// rest (inside the dead zone) leaves the steering to the keys or the tilt.
class StickControl {
  public:
    // Deflections up to this are a stick at rest: sticks seldom settle exactly at the centre.
    static constexpr float DEAD_ZONE = 0.15f;

    // The velocity the stick asks for, or nothing while it rests.
    static std::optional<platform::Vector3> GetTranslation(float maxSpeed);
    // The mapping itself, for a stick deflection of length up to 1.
    static std::optional<platform::Vector3> Translation(platform::Vector2 stick, float maxSpeed);
};

}  // namespace Dusklore
