/*
 * Steers with the stick by scaling its deflection by GyroControl::playzone and handing the result
 * to the tilt mapping; a deflection of exactly DEAD_ZONE still counts as rest.
 */
#include "player/StickControl.h"

#include "platform/input/Input.h"
#include "player/GyroControl.h"

namespace Dusklore {

std::optional<platform::Vector3> StickControl::GetTranslation(float maxSpeed) {
    return Translation(platform::Input::Stick(), maxSpeed);
}

std::optional<platform::Vector3> StickControl::Translation(platform::Vector2 stick,
                                                           float maxSpeed) {
    if (stick.Magnitude() <= DEAD_ZONE) return std::nullopt;
    return GyroControl::Translation(stick * GyroControl::playzone, maxSpeed);
}

}  // namespace Dusklore
