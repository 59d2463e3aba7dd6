#pragma once

#include "platform/core/Component.h"

namespace platform {
class NavigationGraphHost;
}

namespace Dusklore {

// Rebuilds the first navigation graph of the host on its object every `Rescan` seconds of
// game time, so that paths follow gates and obstacles that moved; the host rebuilds only what
// changed. Writes two log lines each time.
class AstarScan : public platform::Component {
  public:
    float Rescan = 1.0f;

    static void Describe(platform::ClassBuilder<AstarScan>& d);

    void Start() override;
    void Update() override;

  private:
    platform::Sequence scanGraphs();

    float lastScan = 0;
    platform::NavigationGraphHost* graphHost = nullptr;
};

}  // namespace Dusklore
