/*
 * Turns trigger contacts into the water state of a player: entering and staying set it, leaving
 * clears it, and objects without a Player component are ignored.
 */
#include "hazards/Pool.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/physics/Collider2D.h"
#include "player/Player.h"

namespace Dusklore {

void Pool::Describe(platform::ClassBuilder<Pool>&) {}

void Pool::Start() {
    poolCollider = GetComponent<platform::Collider2D>();
}

void Pool::OnTriggerEnter(platform::Collider2D& other) {
    setWater(other, true);
}

void Pool::OnTriggerStay(platform::Collider2D& other) {
    setWater(other, true);
}

void Pool::OnTriggerExit(platform::Collider2D& other) {
    // No count of pools is kept, so one exit clears the state whatever else the player overlaps.
    setWater(other, false);
}

void Pool::setWater(platform::Collider2D& other, bool wet) {
    if (Player* player = other.Object().GetComponent<Player>()) player->SetOnWater(wet);
}

}  // namespace Dusklore
