/*
 * Passes a menu action on to the scene's Player, which resets its tilt calibration; without a
 * Player nothing happens.
 */
#include "player/LevelTilt.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "player/Player.h"

namespace Dusklore {

void LevelTilt::Describe(platform::ClassBuilder<LevelTilt>& d) {
    d.Operation("Level", &LevelTilt::Level);
}

void LevelTilt::Level() {
    if (Player* player = GetScene().FindComponent<Player>()) player->RecalibrateTilt();
}

}  // namespace Dusklore
