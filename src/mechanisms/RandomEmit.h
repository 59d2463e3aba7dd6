#pragma once

#include "platform/core/Component.h"

namespace platform {
class ParticleSystem;
}

namespace Dusklore {

// Bursts `count` particles at a random spot within `range` of its emitter's centre (in the
// emitter's simulation space, with the emitter's shape still applied around the spot), first
// after `offset` + `interval` seconds of game time, then every `interval` from the last burst.
// Before its first frame it reseeds the one random generator the whole game shares with its
// own instance number; with several in a scene, the last to start decides the sequence.
class RandomEmit : public platform::Component {
  public:
    float interval = 1;
    float offset = 0;
    float range = 1;
    // Replaced before the first frame by the emitter on the object itself, if any.
    platform::ParticleSystem* visual = nullptr;
    int count = 6;

    static void Describe(platform::ClassBuilder<RandomEmit>& d);

    void Start() override;
    void Update() override;

  private:
    double lastPlayTime = 0;
};

}  // namespace Dusklore
