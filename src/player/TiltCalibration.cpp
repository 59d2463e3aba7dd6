#include "player/TiltCalibration.h"

#include <cmath>

namespace Dusklore {

using platform::Vector2;

Vector2 TiltCalibration::Sample(Vector2 raw, float seconds) {
    if (!calibrated) {
        calibrated = true;
        neutral = raw;
        filtered = raw;
        return {};
    }
    // The same smoothing whatever the frame rate: a sample of `seconds` counts as that many
    // 60 Hz samples.
    const float keep = std::pow(1.0f - SMOOTHING, std::max(seconds, 0.0f) * 60.0f);
    filtered = raw + (filtered - raw) * keep;
    return filtered - neutral;
}

}  // namespace Dusklore
