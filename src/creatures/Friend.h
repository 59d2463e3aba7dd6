#pragma once

#include "platform/core/Component.h"
#include "shared/ILiveable.h"

namespace platform {
class DestinationSetter;
class PathAgent;
}  // namespace platform

namespace Dusklore {

class EchoLocatorManager;
class Player;

// A lost creature the player can lead to the exit. It walks after whatever its destination
// setter targets: until it first touches the player, the emitter of each echo that reaches it;
// from then on, the player. Enemies and kill zones kill it; the exit rescues it, and a friend
// that had found the player earns the stage's Friend badge through the player. Its own
// footstep echoes stay silent; only their death and win emitters show its end.
class Friend : public platform::Component, public ILiveable {
  public:
    // Replaced at creation by the destination setter of the friend's own object.
    platform::DestinationSetter* destinationSetter = nullptr;
    // Required: switched off when the friend dies or is rescued.
    platform::SceneObject* disableOnDeath = nullptr;
    // Required.
    EchoLocatorManager* echoLocatorManager = nullptr;
    // Bound from the start to the object its destination setter already targets.
    bool designatedTarget = false;

    static void Describe(platform::ClassBuilder<Friend>& d);

    void Awake() override;
    void Start() override;
    void OnCollisionEnter(const platform::Collision2D& collision) override;

    bool IsAlive() override { return isAlive; }
    void Die() override;
    void Win() override;

    // An echo of the emitter on `go` reached the friend.
    void SetTarget(platform::SceneObject* go);
    Player* FoundPlayer() const { return player; }

  private:
    platform::PathAgent* pathAgent = nullptr;
    Player* player = nullptr;
    bool isAlive = true;
};

}  // namespace Dusklore
