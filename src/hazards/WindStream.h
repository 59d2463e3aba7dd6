#pragma once

#include "platform/core/Component.h"

namespace platform {
class AudioSource;
class Collider2D;
class SceneObject;
}  // namespace platform

namespace Dusklore {

// A wind stream that roars while the player is inside it and falls to a murmur (never
// silence) once the player has left. Its looped sound plays on its own; this only sets the
// volume, and only for the player.
class WindStream : public platform::Component {
  public:
    // When unset, the audio source on the stream's own object.
    platform::AudioSource* windSound = nullptr;

    static void Describe(platform::ClassBuilder<WindStream>& d);

    void Start() override;
    void OnTriggerEnter(platform::Collider2D& other) override;
    void OnTriggerExit(platform::Collider2D& other) override;

    // Volume 0.25 when `m`, else 1, if `collidedGo` is the player.
    void mute(platform::SceneObject& collidedGo, bool m);
};

}  // namespace Dusklore
