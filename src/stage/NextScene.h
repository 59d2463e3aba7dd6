#pragma once

#include "platform/core/Component.h"

namespace Dusklore {

class Stage;

// Beside a Stage in a scene that moves on by itself: before the first frame it asks the
// stage to move on after `delay` seconds of game time.
class NextScene : public platform::Component {
  public:
    float delay = 20;

    static void Describe(platform::ClassBuilder<NextScene>& d);

    void Start() override;

  private:
    Stage* stage = nullptr;
};

}  // namespace Dusklore
