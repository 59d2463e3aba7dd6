#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"

namespace testkit {

// An ad service whose placements are ready when the test says so and whose ads end when the
// test says so; it remembers what was shown. Its callbacks are queued like any service's and
// delivered in the engine's frame step.
class ScriptedAdService : public platform::AdService {
  public:
    bool IsReady(const std::string& placementId) const override {
        return IsInitialized() && ready.count(placementId) > 0;
    }
    void Show(const std::string& placementId) override {
        shown.push_back(placementId);
        QueueStart(placementId);
    }
    // Ends a shown ad: its finish callback comes in the next frame.
    void Finish(const std::string& placementId, platform::ShowResult result) {
        QueueFinish(placementId, result);
    }

    std::set<std::string> ready;
    std::vector<std::string> shown;
};

}  // namespace testkit
