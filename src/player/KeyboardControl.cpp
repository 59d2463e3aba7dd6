/*
 * Adds up the held direction keys and scales the unit result by the chosen speed; opposite keys
 * cancel out.
 */
#include "player/KeyboardControl.h"

#include <string>

#include "platform/input/Input.h"

namespace Dusklore {

using platform::Input;
using platform::Vector2;
using platform::Vector3;

Vector3 KeyboardControl::GetTranslation(float maxSpeed) {
    Vector2 sum;
    if (Input::GetKey("W")) sum += {0, 1};
    if (Input::GetKey("A")) sum += {-1, 0};
    if (Input::GetKey("S")) sum += {0, -1};
    if (Input::GetKey("D")) sum += {1, 0};
    const bool sprint = Input::GetKey("LeftShift");
    for (std::size_t i = 0; i < SPEEDS.size(); ++i) {
        // Takes effect on release and stays: letting go of 3 selects 0.75.
        if (Input::GetKeyUp(std::to_string(i + 1))) keyboardSpeed = SPEEDS[i];
    }
    Vector2 direction;
    float s = 0;
    if (sum.SqrMagnitude() > 0) {
        direction = sum.Normalized();
        // Shift is added after the clamp, so a cap of 0.5 still allows 1.5.
        s = platform::math::Clamp(keyboardSpeed, 0, maxSpeed) + (sprint ? 1.0f : 0.0f);
    }
    speed = s;
    const Vector2 t = direction * s;
    return {t.x, t.y, 0};
}

}  // namespace Dusklore
