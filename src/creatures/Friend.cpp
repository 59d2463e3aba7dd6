/*
 * Steers the friend by choosing what its destination setter follows, and ends its run as lost or
 * saved. In designated mode Start looks for the player on the target already set; otherwise
 * SetTarget may steer the friend until a collision with the player fills in player, and from then
 * on it follows the player. Describe exposes Die and Win as operations, and a Die rules out a
 * later Win.
 */
#include "creatures/Friend.h"

#include "platform/core/ClassBuilder.h"
#include "platform/core/Log.h"
#include "platform/navigation/DestinationSetter.h"
#include "platform/navigation/PathAgent.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "player/EchoLocatorManager.h"
#include "player/Player.h"

namespace Dusklore {

void Friend::Describe(platform::ClassBuilder<Friend>& d) {
    d.Field("destinationSetter", &Friend::destinationSetter);
    d.Field("disableOnDeath", &Friend::disableOnDeath);
    d.Field("echoLocatorManager", &Friend::echoLocatorManager);
    d.Field("designatedTarget", &Friend::designatedTarget);
    d.Operation("Die", &Friend::Die);
    d.Operation("Win", &Friend::Win);
}

void Friend::Awake() {
    destinationSetter = GetComponent<platform::DestinationSetter>();
    pathAgent = GetComponent<platform::PathAgent>();
}

void Friend::Start() {
    if (designatedTarget && destinationSetter && destinationSetter->target) {
        player = destinationSetter->target->GetComponent<Player>();
        platform::Log::Write(std::string("player null") + (player ? "False" : "True"));
    } else {
        player = nullptr;
    }
    if (echoLocatorManager) echoLocatorManager->CanEmit = false;
}

void Friend::SetTarget(platform::SceneObject* go) {
    // Ignored once a player is known and in designated mode, so other callers cannot draw the
    // friend away from the one it follows.
    if (!player && !designatedTarget && destinationSetter) destinationSetter->target = go;
}

void Friend::OnCollisionEnter(const platform::Collision2D& collision) {
    // Keeps the first player found; a later collision with anything makes that same player the
    // target again.
    if (!player) player = collision.Object().GetComponent<Player>();
    if (player && destinationSetter) destinationSetter->target = &player->Object();
}

void Friend::Die() {
    if (echoLocatorManager && echoLocatorManager->deathEchoLocator)
        echoLocatorManager->deathEchoLocator->Play();
    if (disableOnDeath) disableOnDeath->SetActive(false);
    if (pathAgent) pathAgent->canMove = false;
    isAlive = false;
}

void Friend::Win() {
    // After Die this does nothing: no win effect plays and the player is not told of a saved
    // friend.
    if (!isAlive) return;
    if (auto* collider = GetComponent<platform::Collider2D>()) collider->SetEnabled(false);
    if (disableOnDeath) disableOnDeath->SetActive(false);
    if (echoLocatorManager && echoLocatorManager->winEchoLocator)
        echoLocatorManager->winEchoLocator->Play();
    // A friend that has not found a player still plays its win effect, but no FriendSaved call is
    // made.
    if (player) player->FriendSaved();
}

}  // namespace Dusklore
