#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {
class ParticleSystem;
}

namespace Dusklore {

// Sits on every echo emitter (footsteps and claps). When one of the emitter's particles hits
// a creature that hears, the creature is told `particleOrigin`: where the echo came from, not
// where the particle is.
class OnFootstepParticleCollision : public platform::Component {
  public:
    // World position reported to a creature an echo of this emitter hits. Starts at the
    // emitter's own position; footsteps and loud claps move it.
    platform::Vector2 particleOrigin;

    static void Describe(platform::ClassBuilder<OnFootstepParticleCollision>& d);

    void Start() override;
    void OnParticleCollision(platform::SceneObject& other) override;

    void SetParticleOrigin(platform::Vector2 position) { particleOrigin = position; }
};

}  // namespace Dusklore
