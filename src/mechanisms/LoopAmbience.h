#pragma once

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Dusklore {

// Repeats a sound and a particle burst from its object: first after `offset` + `interval`
// seconds of game time, then every `interval` counted from the frame of the last play (so the
// period is the interval plus part of a frame).
class LoopAmbience : public platform::Component {
  public:
    float interval = 5;
    float offset = 0;
    // Both are replaced before the first frame by the emitter and the audio source on the
    // object itself; either may then be missing, and its part is skipped.
    platform::ParticleSystem* visual = nullptr;
    platform::AudioSource* audible = nullptr;

    static void Describe(platform::ClassBuilder<LoopAmbience>& d);

    void Start() override;
    void Update() override;

  private:
    double lastPlayTime = 0;
};

}  // namespace Dusklore
