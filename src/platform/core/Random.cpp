/*
 * Draws the game's random values from one shared generator, so every draw shifts the values that
 * later callers get.
 */
#include "platform/core/Random.h"

#include <cmath>
#include <random>

#include "platform/core/Services.h"

namespace platform {
namespace {
// The fixed seed makes fresh services start with the same sequence.
struct RandomState {
    std::mt19937 engine{12345u};
};

std::mt19937& Generator() {
    return Services::Get<RandomState>().engine;
}
}  // namespace

void Random::Reseed(std::uint32_t seed) {
    Generator().seed(seed);
}

float Random::Value() {
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(Generator());
}

float Random::Range(float min, float max) {
    return min + (max - min) * Value();
}

int Random::Range(int min, int max) {
    // An empty range returns `min` without advancing the generator.
    if (max <= min) return min;
    // The distribution includes both ends, hence the -1: Range(0, 3) gives 0, 1 or 2.
    return std::uniform_int_distribution<int>(min, max - 1)(Generator());
}

Vector2 Random::InsideUnitCircle() {
    // sqrt of the radius keeps the density even over the area.
    const float r = std::sqrt(Value());
    const float a = Value() * 2.0f * math::kPi;
    return {r * std::cos(a), r * std::sin(a)};
}

}  // namespace platform
