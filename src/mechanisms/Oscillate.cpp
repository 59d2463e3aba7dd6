/*
 * Moves the object from the clock rather than step by step: Start notes the game time and the
 * length of the swing, and Update works out the position afresh from both, so no error builds up
 * over frames.
 */
#include "mechanisms/Oscillate.h"

#include <cmath>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Time.h"

namespace Dusklore {

namespace {
constexpr float kTwoPi = 6.2831855f;
}  // namespace

void Oscillate::Describe(platform::ClassBuilder<Oscillate>& d) {
    d.Field("movement", &Oscillate::movement);
    d.Field("timeOffset", &Oscillate::timeOffset);
    d.Field("speed", &Oscillate::speed);
}

void Oscillate::Start() {
    startTime = platform::Time::GameTime();
    magnitude =
        std::sqrt(movement.x * movement.x + movement.y * movement.y + movement.z * movement.z);
}

void Oscillate::Update() {
    // No swing at all: the phase would divide by zero.
    if (magnitude == 0) {
        GetTransform().SetLocalPosition({0, 0});
        return;
    }
    const float elapsed = static_cast<float>(platform::Time::GameTime() - startTime);
    // With movement (3, 4, 0) magnitude is 5; at speed 1 and no offset, 1.25 seconds give phase
    // 0.25, sine 1 and position (3, 4).
    const float phase = (elapsed * speed + timeOffset) / magnitude;
    const float s = std::sin(kTwoPi * phase);
    GetTransform().SetLocalPosition({movement.x * s, movement.y * s});
}

}  // namespace Dusklore
