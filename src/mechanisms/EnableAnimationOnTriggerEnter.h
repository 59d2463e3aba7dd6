#pragma once

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"

namespace platform {
class Animator;
class Collider2D;
}  // namespace platform

namespace Dusklore {

// Sets an animation going a while after the player walks in. Every entry by the player starts
// its own countdown; the animator is only ever switched on, never off.
class EnableAnimationOnTriggerEnter : public platform::Component {
  public:
    // May be unset: then nothing happens.
    platform::Animator* animator = nullptr;
    // Seconds of game time from the entry to the switching on.
    float delay = 2;

    static void Describe(platform::ClassBuilder<EnableAnimationOnTriggerEnter>& d);

    void OnTriggerEnter(platform::Collider2D& other) override;

  private:
    platform::Sequence playAnimation();
};

}  // namespace Dusklore
