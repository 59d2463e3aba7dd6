#pragma once

#include "player/Touchable.h"

namespace Dusklore {

class StageSelector;

// Plays the selected stage when a touch ends on the button's own 2D collider.
class PlayButton : public Touchable {
  public:
    // Required.
    StageSelector* stageSelector = nullptr;

    static void Describe(platform::ClassBuilder<PlayButton>& d);

  protected:
    void touched() override;
};

}  // namespace Dusklore
