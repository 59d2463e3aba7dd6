#pragma once

#include "platform/core/Math.h"
#include "player/TiltCalibration.h"

namespace Dusklore {

// Tilt steering: the character runs towards the edge of the screen that is tilted down, at
// full speed once the in-screen gravity reaches `playzone` (about 17.5 degrees from flat).
// Reads the gravity sensor through a calibration, so the phone's resting tilt is neutral.
class GyroControl {
  public:
    static constexpr float SENSITIVITY = 1.0f;
    static constexpr float deadzone = 0.0f;
    static constexpr float playzone = 0.3f;

    // The first reading is the neutral tilt.
    GyroControl();

    // A velocity of length up to `maxSpeed`, z = 0, from the sensor.
    platform::Vector3 GetTranslation(float maxSpeed);
    // The mapping itself, for gravity `g` in units of g already relative to neutral.
    static platform::Vector3 Translation(platform::Vector2 g, float maxSpeed);

    void Recalibrate() { calibration.Recalibrate(); }
    const TiltCalibration& Calibration() const { return calibration; }

  private:
    TiltCalibration calibration;
};

}  // namespace Dusklore
