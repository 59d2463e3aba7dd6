#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class Collider2D;
}  // namespace platform

namespace Dusklore {

// The trigger volume that ends a stage well: whatever living thing enters it wins. For the
// player that completes the stage and sounds the exit; for a friend it is the rescue. Only the
// entering object's components decide anything; there is nothing to collect first.
class Exit : public platform::Component {
  public:
    // May be left unset: then the player leaves in silence.
    platform::AudioSource* exitSound = nullptr;

    static void Describe(platform::ClassBuilder<Exit>& d);

    void Start() override {}
    void Update() override {}
    void OnTriggerEnter(platform::Collider2D& other) override;

    // The player's leaving: the exit sound, once.
    platform::Sequence ExitRoutine();
};

}  // namespace Dusklore
