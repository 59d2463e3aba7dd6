#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class DistanceJoint2D;
}  // namespace platform

namespace Dusklore {

// Rattles a chain (a distance joint on its own object, with a connected body) each time it
// snaps taut: once per tightening, re-armed only after the chain has gone slack below three
// quarters of its length.
class Chains : public platform::Component {
  public:
    // May be unset: a silent chain.
    platform::AudioSource* chainSound = nullptr;

    static void Describe(platform::ClassBuilder<Chains>& d);

    void Awake() override;
    void Update() override;

    bool CanPlaySound() const { return canPlaySound; }

  private:
    platform::Sequence playSound();

    platform::DistanceJoint2D* distanceJoint2D = nullptr;
    bool canPlaySound = true;
};

}  // namespace Dusklore
