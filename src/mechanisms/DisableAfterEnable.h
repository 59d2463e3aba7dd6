#pragma once

#include "platform/core/Component.h"

namespace Dusklore {

// Hides its own object a while after it was shown: in the first frame in which more than
// `delay` seconds of game time have passed. Shown again, it starts a new period.
class DisableAfterEnable : public platform::Component {
  public:
    float delay = 1;

    static void Describe(platform::ClassBuilder<DisableAfterEnable>& d);

    void OnEnable() override;
    void Start() override {}
    void Update() override;

  private:
    double enabledTime = 0;
};

}  // namespace Dusklore
