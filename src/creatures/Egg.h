#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "shared/IEnemy.h"

namespace platform {
class AudioSource;
class ParticleSystem;
}  // namespace platform

namespace Dusklore {

class Enemy;

// A stationary egg that wakes under the player's noise. It beats like a heart, lighting its
// echo emitter and playing a heartbeat every beat period; each echo that reaches it, at most
// one per `coolDownPeriod`, moves it on to the next, shorter period of `intervals`. The hit
// after the last period hatches it: the explosion shows and sounds, and the hatchlings (kept
// switched off until then) come alive and run to the echo origin heard before. Times are in
// seconds of game time.
class Egg : public platform::Component, public IEnemy {
  public:
    platform::AudioSource* heartbeatSound = nullptr;
    platform::AudioSource* explodeSound = nullptr;
    // The egg's own emitter when unset.
    platform::ParticleSystem* echolocator = nullptr;
    // Head start of the first beat.
    float delay = 0;
    // Needs at least one entry.
    std::vector<float> intervals{5.0f, 2.0f, 1.0f, 0.5f};
    float coolDownPeriod = 1.0f;
    std::vector<Enemy*> hatchlings;
    platform::SceneObject* explosionObject = nullptr;

    static void Describe(platform::ClassBuilder<Egg>& d);

    void Start() override;
    void Update() override;

    void ParticleCollide(platform::Vector2 pos) override;

    bool HasExploded() const { return hasExploded; }
    float Interval() const { return interval; }
    int CountedHits() const { return intervalIndex; }
    // Game time of the last beat.
    float LastBeat() const { return lastPlayed; }

  private:
    void incrementInterval();
    void explode();
    void setHatchlingsActive(bool active);
    void setHatchlingsTarget();
    platform::Sequence playHeartBeat();
    platform::Sequence playExplodeSound();

    float interval = 5.0f;
    float lastPlayed = 0;
    int intervalIndex = 0;
    bool hasExploded = false;
    float lastIncrementTime = 0;
    platform::Vector2 target;
};

}  // namespace Dusklore
