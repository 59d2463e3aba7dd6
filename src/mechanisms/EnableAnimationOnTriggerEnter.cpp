/*
 * Switches on an animator from a delayed sequence that a player's entry into the trigger starts.
 */
#include "mechanisms/EnableAnimationOnTriggerEnter.h"

#include "platform/animation/Animator.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace Dusklore {

void EnableAnimationOnTriggerEnter::Describe(
    platform::ClassBuilder<EnableAnimationOnTriggerEnter>& d) {
    d.Field("animator", &EnableAnimationOnTriggerEnter::animator);
    d.Field("delay", &EnableAnimationOnTriggerEnter::delay);
}

void EnableAnimationOnTriggerEnter::OnTriggerEnter(platform::Collider2D& other) {
    // playAnimation relies on this test for an animator that is not null.
    if (other.Object().GetComponent<Player>() && animator) StartSequence(playAnimation());
}

platform::Sequence EnableAnimationOnTriggerEnter::playAnimation() {
    co_await platform::WaitSeconds{delay};
    // With the default delay, entries at 0 s and 1 s reach this line at about 2 s and 3 s.
    animator->SetEnabled(true);
}

}  // namespace Dusklore
