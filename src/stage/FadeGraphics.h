#pragma once

#include <vector>

#include "platform/core/Component.h"

namespace platform {
class Graphic;
}

namespace Dusklore {

// Fades every interface graphic (image, text) of its own object and the objects below it in
// and out together. The group is gathered once, at creation, inactive objects included, and
// starts invisible and hidden. Durations are seconds of game time, so a fade stands still
// while the game is paused.
class FadeGraphics : public platform::Component {
  public:
    static void Describe(platform::ClassBuilder<FadeGraphics>& d);

    void Awake() override;

    // Shows the group and fades it in; cancels a hide still pending from FadeOut.
    void FadeIn(float duration);
    // Fades the group out, then hides the objects of its graphics once the fade has ended
    // (at once for a duration of 0).
    void FadeOut(float duration);

    const std::vector<platform::Graphic*>& Graphics() const { return graphics; }

  private:
    platform::Sequence enableGraphics(bool e, float delayTime);

    std::vector<platform::Graphic*> graphics;
};

}  // namespace Dusklore
