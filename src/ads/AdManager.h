#pragma once

#include <string>

#include "platform/ads/AdListener.h"
#include "platform/core/Component.h"
#include "stage/IAdManager.h"

namespace platform {
class SceneObject;
class Text;
}  // namespace platform

namespace Dusklore {

class Stage;

// Video ads for claps, beside the stage's Stage: from level 4 on an interstitial at the start
// of a stage when more than a minute of device-clock time has passed since the last one (one
// clap, and the stage timer starts again), and the ad menu of an empty clap stock with its
// rewarded video (ten claps). Listens to the ad service from its first frame until destroyed.
class AdManager : public platform::Component, public IAdManager, public platform::IAdListener {
  public:
    platform::SceneObject* AdMenu = nullptr;
    platform::Text* clapsLeftText = nullptr;
    platform::SceneObject* PauseMenu = nullptr;

    static inline const std::string interstitualPlacementId = "video";
    static inline const std::string rewardedVideoPlacementId = "rewardedVideo";
    // Least device-clock time between two interstitials, in seconds.
    static constexpr float adIntervalSeconds = 60.0f;
    static constexpr int numAwardedClaps = 10;
    static constexpr int numInterstitualClaps = 1;
    // The ad network's identifiers of the game, from the ad settings.
    static const std::string& iosGameId();
    static const std::string& androidGameId();

    static void Describe(platform::ClassBuilder<AdManager>& d);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowAdMenu() override;
    void showInterstitual() override;
    void showRewarded();
    // Hides the ad menu; the scene's close control also resumes the stage.
    void HideAdMenu();

    void OnAdReady(const std::string& placementId) override;
    void OnAdError(const std::string& message) override;
    void OnAdStart(const std::string& placementId) override;
    void OnAdFinish(const std::string& placementId, platform::ShowResult result) override;

  private:
    void updateClapText();
    bool shouldPlayAd();
    void RestartTimer();
    void Pause();

    Stage* stage = nullptr;
    bool listening = false;
};

}  // namespace Dusklore
