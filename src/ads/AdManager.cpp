/*
 * Offers the player ads and pays for them in claps, and also drives the ad menu, the pause menu
 * and the text of claps left. Start subscribes to the ad service; the show methods only ask it to
 * play a placement, and payment comes later, when the service calls OnAdFinish with that
 * placement's id. The clap count and the time of the last interstitial are held in DataManager,
 * where the text and the interval check read them.
 */
#include "ads/AdManager.h"

#include "platform/ads/AdService.h"
#include "platform/ads/AdSettings.h"
#include "platform/core/BuildInfo.h"
#include "platform/core/Clock.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/serialization/FloatText.h"
#include "platform/ui/Text.h"
#include "progress/DataManager.h"
#include "stage/Hud.h"
#include "stage/Stage.h"

namespace Dusklore {

using platform::AdService;
using platform::Log;

namespace {
float Now() {
    return DateTimeExtensions::EpochSeconds(platform::Clock::Now());
}
}  // namespace

const std::string& AdManager::iosGameId() {
    return platform::AdSettings::Shipped().iosGameId;
}

const std::string& AdManager::androidGameId() {
    return platform::AdSettings::Shipped().androidGameId;
}

void AdManager::Describe(platform::ClassBuilder<AdManager>& d) {
    d.Field("AdMenu", &AdManager::AdMenu);
    d.Field("clapsLeftText", &AdManager::clapsLeftText);
    d.Field("PauseMenu", &AdManager::PauseMenu);
    d.Operation("ShowAdMenu", &AdManager::ShowAdMenu);
    d.Operation("showInterstitual", &AdManager::showInterstitual);
    d.Operation("showRewarded", &AdManager::showRewarded);
    d.Operation("HideAdMenu", &AdManager::HideAdMenu);
    d.Operation("Pause", &AdManager::Pause);
}

void AdManager::Awake() {
    stage = GetComponent<Stage>();
}

void AdManager::Start() {
    AdService* service = AdService::Current();
    if (!service) return;
    // Subscribing comes before Initialize so that a callback made during initialization already
    // finds this listener.
    service->AddListener(*this);
    listening = true;
    service->Initialize(platform::Device::IsIPhone() ? iosGameId() : androidGameId(),
                        platform::Device::IsDevelopmentBuild());
}

void AdManager::Update() {
    updateClapText();
}

void AdManager::OnDestroy() {
    if (!listening) return;
    // The service is looked up afresh because it may already be gone, in which case there is
    // nothing to unsubscribe from.
    if (AdService* service = AdService::Current()) service->RemoveListener(*this);
    listening = false;
}

void AdManager::updateClapText() {
    if (!clapsLeftText) return;
    const int n = DataManager::GetCachedClaps();
    clapsLeftText->text = std::to_string(n) + " " + (n == 1 ? "clap" : "claps") + " left";
}

void AdManager::ShowAdMenu() {
    if (AdMenu) AdMenu->SetActive(true);
    updateClapText();
}

void AdManager::HideAdMenu() {
    if (AdMenu) AdMenu->SetActive(false);
}

void AdManager::showInterstitual() {
    AdService* service = AdService::Current();
    // The clock is read only for a ready placement.
    if (service && service->IsReady(interstitualPlacementId) && shouldPlayAd()) {
        service->Show(interstitualPlacementId);
        return;
    }
    Log::Write("Video ad not ready or stage is not after 3rd");
}

// Both limits are strict: level 3 is refused and level 4 passes, and an elapsed time exactly equal
// to the interval is still too soon.
bool AdManager::shouldPlayAd() {
    const float elapsed = Now() - DataManager::AdLastPlayTime();
    Log::Write("elapsed seconds: " + platform::FloatText::General(elapsed));
    return elapsed > adIntervalSeconds && DataManager::CurrentLevel() > 3;
}

void AdManager::showRewarded() {
    AdService* service = AdService::Current();
    if (service && service->IsReady(rewardedVideoPlacementId)) {
        service->Show(rewardedVideoPlacementId);
        return;
    }
    Log::Write("Video ad not ready");
}

// Matches the id against the two placements to choose the award. An interstitial also restarts the
// interval that shouldPlayAd measures, so waiting counts from the end of the last one, not its
// start. An id matching neither leaves the award at 0 and the clap count as it was.
void AdManager::OnAdFinish(const std::string& placementId, platform::ShowResult) {
    // A skipped or failed ad pays like a finished one.
    int award = 0;
    if (placementId == interstitualPlacementId) {
        DataManager::SetAdLastPlayTime(Now());
        Log::Write("interstitual ad played " +
                   platform::FloatText::General(DataManager::AdLastPlayTime()));
        RestartTimer();
        award = numInterstitualClaps;
    }
    if (placementId == rewardedVideoPlacementId) award = numAwardedClaps;
    DataManager::SetClaps(DataManager::Claps() + award);
}

void AdManager::OnAdReady(const std::string&) {}
void AdManager::OnAdError(const std::string&) {}
void AdManager::OnAdStart(const std::string&) {}

void AdManager::RestartTimer() {
    if (stage && stage->hud) stage->hud->StartTimer();
}

// Requires both the stage and the menu before touching either, so the stage is not paused without
// a menu to show for it.
void AdManager::Pause() {
    if (!stage || !PauseMenu) return;
    stage->Pause();
    PauseMenu->SetActive(true);
}

}  // namespace Dusklore
