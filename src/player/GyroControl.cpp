#include "player/GyroControl.h"

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "shared/GameSettings.h"

namespace Dusklore {

using platform::Vector2;
using platform::Vector3;

// The input module opens the accelerometer with the window; there is nothing to switch on.
GyroControl::GyroControl() = default;

Vector3 GyroControl::GetTranslation(float maxSpeed) {
    const Vector2 raw = platform::Input::Gravity().XY();
    // The player's sensitivity setting scales the tilt itself, so the speed bands keep their
    // meaning: a more sensitive phone reaches each band with less tilt.
    const Vector2 g = calibration.Sample(raw, platform::Time::UnscaledDeltaTime());
    return Translation(g * GameSettings::TiltSensitivity(), maxSpeed);
}

Vector3 GyroControl::Translation(Vector2 g, float maxSpeed) {
    const float m = g.Magnitude();
    const Vector2 direction = g.Normalized();
    const float s = platform::math::Clamp(m / playzone, 0, maxSpeed);
    const Vector2 t = direction * s;
    return {t.x, t.y, 0};
}

}  // namespace Dusklore
