/*
 * Emits particle bursts on a game-time clock. Start sets up the emitter, the clock and the shared
 * random generator; Update compares the clock with the last burst and emits at most one burst per
 * frame.
 */
#include "mechanisms/RandomEmit.h"

#include <cstdint>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleRanges.h"
#include "platform/particles/ParticleSystem.h"

namespace Dusklore {

void RandomEmit::Describe(platform::ClassBuilder<RandomEmit>& d) {
    d.Field("interval", &RandomEmit::interval);
    d.Field("offset", &RandomEmit::offset);
    d.Field("range", &RandomEmit::range, platform::ParticleRanges::Distance());
    d.Field("visual", &RandomEmit::visual);
    d.Field("count", &RandomEmit::count, platform::ParticleRanges::Count());
}

void RandomEmit::Start() {
    visual = GetComponent<platform::ParticleSystem>();
    // Dated ahead to hold back the first burst: offset 2 and interval 1 make it due just after 3
    // seconds.
    lastPlayTime = platform::Time::GameTime() + offset;
    platform::Random::Reseed(static_cast<std::uint32_t>(InstanceId()));
}

void RandomEmit::Update() {
    const double now = platform::Time::GameTime();
    if (now - lastPlayTime <= interval) return;
    if (visual) visual->EmitWithShapeAt(count, platform::Random::InsideUnitCircle() * range);
    // Taken from now, not advanced by interval, so a late frame causes no catch-up bursts.
    lastPlayTime = now;
}

}  // namespace Dusklore
