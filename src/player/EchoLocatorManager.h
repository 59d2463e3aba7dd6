#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Dusklore {

// Turns walking into footsteps: a footprint, an echo from the foot and a footstep or splash
// sound, every `delta` units walked; a footprint alone every `timeout` seconds while standing.
// The walking speed picks the echo: quiet (entry 0), normal (1) or loud (2); water is always
// loud. Distances in world units, times in seconds of game time.
class EchoLocatorManager : public platform::Component {
  public:
    // At least three: quiet, normal, loud.
    std::vector<platform::ParticleSystem*> footstepLocators;
    platform::ParticleSystem* deathEchoLocator = nullptr;
    platform::ParticleSystem* winEchoLocator = nullptr;
    platform::AudioSource* footstepSound = nullptr;
    platform::AudioSource* splashSound = nullptr;
    // Draws the footprints, one particle each.
    platform::ParticleSystem* footstep = nullptr;
    platform::Material footstepMaterial;
    // While false no step of any kind is made.
    bool CanEmit = true;
    float delta = 0.1f;
    // Sideways distance of a foot from the walker's centre line.
    float gap = 0.0001f;
    // Shortest time between two echo steps.
    float delay = 0;
    float timeout = 2.0f;
    bool OnWater = false;

    static void Describe(platform::ClassBuilder<EchoLocatorManager>& d);

    void Start() override;
    void Update() override;

    // Called every frame with the walker's speed (about 0 to 2).
    void SetSpeed(float speed);
    void DeathEchoLocate();
    void WinEchoLocate();
    void SetOnWater(bool w) { OnWater = w; }

    float Speed() const { return speed; }
    bool IsQuiet() const { return isQuiet; }
    platform::ParticleSystem* CurrentLocator() const { return footstepLocator; }

  private:
    platform::Vector2 footPosition() const;
    void drawFootstep(platform::Vector2 p);
    void setEchoOrigin();
    platform::Sequence playFootstepClip(platform::Vector2 p);

    platform::Vector3 lastEmit;
    float dir = 1;
    platform::ParticleSystem* footstepLocator = nullptr;
    float lastEmitTime = 0;
    bool isQuiet = false;
    float speed = 0;
};

}  // namespace Dusklore
