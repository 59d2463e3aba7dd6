#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/ads/LocalAdOptions.h"

namespace platform {

class LocalAdPanel;

// An ad service that needs no network, for the desktop and for trying the ad paths: its
// placements (from the ad settings) get ready a while after initialisation, and a shown ad is
// a labelled test panel over the whole screen with a countdown. An interstitial can be skipped
// after a few seconds; a rewarded ad can be closed at any time, and closing it before the end
// reports Skipped. Ads count real time, so they play while the game is paused. The panel
// follows the ad across a scene change.
class LocalAdService : public AdService {
  public:
    LocalAdService(std::vector<AdSettings::Placement> placements, LocalAdOptions options);
    ~LocalAdService() override;

    bool IsReady(const std::string& placementId) const override;
    void Show(const std::string& placementId) override;

    // Slot 7: moves the ad and the ready timers on by the frame's real time, then delivers.
    void DeliverCallbacks() override;
    void SceneUnloading(Scene& scene) override;
    void SceneLoaded(Scene& scene) override;

    // The placement showing now; empty when none.
    const std::string& Showing() const { return showing_; }
    // Closes the ad showing, as its close button does (also before the button is offered).
    void Close();
    const LocalAdPanel* Panel() const { return panel_.get(); }

  protected:
    void OnInitialize() override;

  private:
    struct Slot {
        AdSettings::Placement placement;
        // Real time until ready; ready at 0 or below.
        float untilReady = 0;
        bool ready = false;
    };
    Slot* Find(const std::string& placementId);
    const Slot* Find(const std::string& placementId) const;
    void End(ShowResult result);
    void BuildPanel(Scene& scene);
    float Length() const;

    std::vector<Slot> slots_;
    LocalAdOptions options_;
    std::string showing_;
    bool showingRewarded_ = false;
    float shownFor_ = 0;
    std::unique_ptr<LocalAdPanel> panel_;
};

}  // namespace platform
