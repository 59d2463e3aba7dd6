#include "hazards/Exit.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"
#include "shared/ILiveable.h"

namespace Dusklore {

void Exit::Describe(platform::ClassBuilder<Exit>& d) {
    d.Field("exitSound", &Exit::exitSound);
}

void Exit::OnTriggerEnter(platform::Collider2D& other) {
    ILiveable* liveable = other.Object().GetComponent<ILiveable>();
    if (!liveable) return;
    // Dead or alive: each living thing knows what winning means for it (a dead friend ignores
    // it; a dead player's collider is already off and cannot get here).
    liveable->Win();
    if (dynamic_cast<Player*>(liveable)) StartSequence(ExitRoutine());
}

platform::Sequence Exit::ExitRoutine() {
    if (exitSound) exitSound->PlayOneShot(exitSound->clip);
    co_return;
}

}  // namespace Dusklore
