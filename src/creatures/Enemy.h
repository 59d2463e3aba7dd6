#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "shared/IEnemy.h"

namespace platform {
class AudioSource;
class DestinationSetter;
class ParticleSystem;
class PathAgent;
}  // namespace platform

namespace Dusklore {

// A blind creature that hunts by ear. An echo that reaches it sends it running to where the
// echo came from, its own echo emitter glowing; the chase ends on arrival or `chaseDuration`
// seconds of game time after the last accepted echo, and 4 seconds later it grumbles and goes
// dark. Whatever living thing it bumps into dies and is eaten; a boulder stops it. In
// designated mode it starts the stage chasing `target` and turns into an ordinary hunter when
// that chase ends. Needs a particle emitter, a path agent and a destination setter on its
// object, and its four sounds set.
class Enemy : public platform::Component, public IEnemy {
  public:
    platform::SceneObject* head = nullptr;
    platform::AudioSource* hissSound = nullptr;
    platform::AudioSource* annoyedSound = nullptr;
    platform::AudioSource* eatSound = nullptr;
    platform::AudioSource* biteSound = nullptr;
    float chaseDuration = 10.0f;
    bool designatedTarget = false;
    // The chase marker: set in designated mode, otherwise made at creation ("Enemy Target").
    // The first echo after a designated chase gives the enemy a marker of its own.
    platform::SceneObject* target = nullptr;

    static void Describe(platform::ClassBuilder<Enemy>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnCollisionEnter(const platform::Collision2D& collision) override;

    void ParticleCollide(platform::Vector2 pos) override;
    void SetTarget(platform::Vector2 pos);

    bool InChase() const { return inChase; }
    bool IsEating() const { return isEating; }

  private:
    void SetDesignatedTarget();
    void SetTargetCore(platform::Vector2 pos);
    platform::Sequence targetSet();
    platform::Sequence targetReached();
    platform::Sequence eat();

    platform::ParticleSystem* echoLocator = nullptr;
    platform::DestinationSetter* destinationSetter = nullptr;
    platform::PathAgent* pathAgent = nullptr;
    bool isEating = false;
    float chaseStart = 0;
    bool inChase = false;
    platform::SceneObject* ownMarker = nullptr;
};

}  // namespace Dusklore
