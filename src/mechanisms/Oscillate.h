#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace Dusklore {

// Swings its object along `movement` on a sine, between -movement and +movement about the
// parent's origin (the place it is put in is replaced, not offset). One full cycle takes
// |movement| / speed seconds of game time; `timeOffset` shifts the phase in the same units as
// elapsed seconds × speed (a quarter of |movement| starts at +movement). Disabled and enabled
// again it carries on as if it had never stopped.
class Oscillate : public platform::Component {
  public:
    platform::Vector3 movement{1, 0, 0};
    float timeOffset = 0;
    float speed = 1;

    static void Describe(platform::ClassBuilder<Oscillate>& d);

    void Start() override;
    void Update() override;

  private:
    float magnitude = 0;
    double startTime = 0;
};

}  // namespace Dusklore
