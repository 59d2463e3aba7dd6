#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class Collider2D;
}  // namespace platform

namespace Dusklore {

// A deadly place (a saw, a pit): every living thing that comes in dies, with the saw's bite
// and then the blood. It asks nothing of layers or tags, only of the entrant's components.
class KillZone : public platform::Component {
  public:
    // Kept for the scene's own use; the zone never plays it.
    platform::AudioSource* deathSound = nullptr;
    // Required: the first sound of a kill.
    platform::AudioSource* sawSound = nullptr;
    // Required: follows the saw after half its clip.
    platform::AudioSource* bloodSound = nullptr;

    static void Describe(platform::ClassBuilder<KillZone>& d);

    void Start() override {}
    void Update() override {}
    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnTriggerStay(platform::Collider2D& other) override;

    platform::Sequence PlayDeathClip();
};

}  // namespace Dusklore
