#pragma once

namespace Dusklore {

// What the stage asks of its scene's ad manager: the ad manager implements it, so a stage
// holds it as an optional reference and a stage without one skips these steps.
class IAdManager {
  public:
    virtual ~IAdManager() = default;
    // Plays an interstitial if the ad manager allows one now.
    virtual void showInterstitual() = 0;
    // Shows the ad menu with the current clap stock; the stage has already paused.
    virtual void ShowAdMenu() = 0;
};

}  // namespace Dusklore
