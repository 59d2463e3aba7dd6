#pragma once

#include "platform/core/Math.h"
#include "platform/particles/ParticleSettings.h"

namespace platform {

class ParticleRandom;

// A start point and a unit direction in the emitter's frame, as its shape gives them.
struct ShapeSample {
    Vector2 position;
    Vector2 direction{1, 0};
};

ShapeSample SampleShape(const ParticleShape& shape, ParticleRandom& random);

}  // namespace platform
