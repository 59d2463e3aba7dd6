#pragma once

#include "platform/core/Component.h"

namespace Dusklore {

// For a menu button: the way the phone is held right now becomes level for the stage's
// walker. Finds the walker when pressed, so the interface can be shared by every scene.
class LevelTilt : public platform::Component {
  public:
    static void Describe(platform::ClassBuilder<LevelTilt>& d);

    void Level();
};

}  // namespace Dusklore
