#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class AudioSource;
class Collider2D;
}  // namespace platform

namespace Dusklore {

class Openable;

// A plate the player steps on: it clicks, vanishes, and opens its targets one after another
// with a pause after each (seconds of game time, so a paused stage holds the rest back). With
// both a sprite and a collider of its own it fires once; lacking either it fires on every
// entry, and gates already open stay silent.
class Switch : public platform::Component {
  public:
    // May be unset.
    platform::AudioSource* sound = nullptr;
    // Opened in list order. An empty entry is skipped, its pause still kept.
    std::vector<Openable*> Openables;
    float delayBetweenOpen = 0.5f;

    static void Describe(platform::ClassBuilder<Switch>& d);

    void Start() override {}
    void Update() override {}
    void OnTriggerEnter(platform::Collider2D& other) override;

  private:
    platform::Sequence open();
};

}  // namespace Dusklore
