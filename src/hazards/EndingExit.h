#pragma once

#include "hazards/Exit.h"

namespace platform {
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Dusklore {

// The exit of the ending stage: an ordinary exit for the player and friends, and a mouth for
// the creatures that hunt them. An enemy or egg that wanders in vanishes in a burst of win
// echoes, and whatever it was doing stops with it.
class EndingExit : public Exit {
  public:
    // Needed as soon as a creature can reach the exit. Emitted by hand at the creature; it is
    // neither moved nor started, so its own place and play settings do not matter.
    platform::ParticleSystem* WinEcho = nullptr;

    static void Describe(platform::ClassBuilder<EndingExit>& d);

    void OnTriggerEnter(platform::Collider2D& other) override;

  private:
    // The emitter's shape around `t`'s position, as if the emitter stood there.
    void winEchoLocate(const platform::Transform& t);
};

}  // namespace Dusklore
