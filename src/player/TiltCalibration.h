#pragma once

#include "platform/core/Math.h"

namespace Dusklore {

// What the gravity steering reads instead of the raw sensor: a light low-pass filter takes
// the shake of a hand out of the reading, and the resting tilt when a stage starts (or when
// the player asks again) counts as neutral, so a phone held at a comfortable angle stands
// still. Gravity in units of g, in the device's frame.
class TiltCalibration {
  public:
    // Share of the new reading taken in each sample, at 60 samples a second.
    static constexpr float SMOOTHING = 0.35f;

    // The next sample taken becomes the neutral tilt.
    void Recalibrate() { calibrated = false; }
    // Filters `raw` (taken `seconds` after the previous sample) and returns it relative to
    // the neutral tilt. The sample that calibrates returns zero.
    platform::Vector2 Sample(platform::Vector2 raw, float seconds);

    platform::Vector2 Neutral() const { return neutral; }
    platform::Vector2 Filtered() const { return filtered; }

  private:
    bool calibrated = false;
    platform::Vector2 neutral;
    platform::Vector2 filtered;
};

}  // namespace Dusklore
