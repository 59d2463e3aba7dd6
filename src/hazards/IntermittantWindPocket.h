#pragma once

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class Effector2D;
class ParticleSystem;
}  // namespace platform

namespace Dusklore {

// A wind pocket that gusts on a fixed cycle: while on, its effector pushes what is inside,
// its particles show the push and its looped sound is faded up; while off, all three rest.
// Each phase ends in the first frame after its duration and the next is timed from that
// frame, so pockets drift slowly out of step; `offset` shifts the first phase to set them out
// of step on purpose. Times in seconds of game time (a paused stage holds the cycle).
class IntermittantWindPocket : public platform::Component {
  public:
    // Each may be unset.
    platform::ParticleSystem* airpocketVisual = nullptr;
    platform::Effector2D* effector2D = nullptr;
    platform::AudioSource* audioSource = nullptr;
    float offset = 0;
    float onDuration = 1.0f;
    float offDuration = 1.0f;
    // The phase now; the scene's value is the first phase.
    bool isOn = true;

    static void Describe(platform::ClassBuilder<IntermittantWindPocket>& d);

    void Start() override;
    void Update() override;

  private:
    void turnOn();
    void turnOff();

    double startTime = 0;
};

}  // namespace Dusklore
