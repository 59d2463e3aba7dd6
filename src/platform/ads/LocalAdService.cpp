/*
 * Plays pretend ads on a timer. Each placement has a slot that counts down to ready; Show takes a
 * ready slot and starts the ad, and DeliverCallbacks advances the clocks. The ad finishes through
 * End, either at its full length or when the panel's button calls Close. showing_ names the
 * placement being shown and is empty when there is none. The panel only pictures this state, so it
 * can be dropped and rebuilt when scenes change.
 */
#include "platform/ads/LocalAdService.h"

#include "platform/ads/LocalAdPanel.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace platform {
namespace {
const char* ResultName(ShowResult r) {
    switch (r) {
        case ShowResult::Finished:
            return "Finished";
        case ShowResult::Skipped:
            return "Skipped";
        case ShowResult::Failed:
            return "Failed";
    }
    return "?";
}
}  // namespace

LocalAdService::LocalAdService(std::vector<AdSettings::Placement> placements,
                               LocalAdOptions options)
    : options_(options) {
    for (auto& p : placements) slots_.push_back({std::move(p), options_.readySeconds, false});
}

// Defined here, where LocalAdPanel is a complete type, as the unique_ptr to it needs.
LocalAdService::~LocalAdService() = default;

void LocalAdService::OnInitialize() {
    for (Slot& s : slots_) s.untilReady = options_.readySeconds;
}

LocalAdService::Slot* LocalAdService::Find(const std::string& placementId) {
    for (Slot& s : slots_) {
        if (s.placement.id == placementId) return &s;
    }
    return nullptr;
}

const LocalAdService::Slot* LocalAdService::Find(const std::string& placementId) const {
    return const_cast<LocalAdService*>(this)->Find(placementId);
}

bool LocalAdService::IsReady(const std::string& placementId) const {
    const Slot* s = Find(placementId);
    return IsInitialized() && s && s->ready;
}

void LocalAdService::Show(const std::string& placementId) {
    if (!IsInitialized()) {
        QueueError("ad service not initialised: cannot show \"" + placementId + "\"");
        return;
    }
    if (!showing_.empty()) {
        QueueError("an ad is already showing: \"" + placementId + "\" refused");
        return;
    }
    Slot* slot = Find(placementId);
    if (!slot) {
        QueueError("no placement \"" + placementId + "\"");
        return;
    }
    if (!slot->ready) {
        QueueError("placement \"" + placementId + "\" is not ready");
        return;
    }
    // Comes before the Fail branch, so a failed show also makes the placement wait again.
    slot->ready = false;
    slot->untilReady = options_.readySeconds;
    if (options_.mode == LocalAdOptions::Mode::Fail) {
        Log::Write("test ad \"" + placementId + "\" failed to play");
        QueueError("test ad \"" + placementId + "\" failed to play");
        QueueFinish(placementId, ShowResult::Failed);
        return;
    }
    showing_ = placementId;
    showingRewarded_ = slot->placement.rewarded;
    shownFor_ = 0;
    Log::Write("test ad \"" + placementId + "\" showing");
    QueueStart(placementId);
    // With no scene the ad still runs on its timer, and SceneLoaded builds the panel later.
    if (Engine::Exists() && Engine::Get().HasScene()) BuildPanel(Engine::Get().ActiveScene());
}

float LocalAdService::Length() const {
    return showingRewarded_ ? options_.rewardedSeconds : options_.interstitialSeconds;
}

void LocalAdService::BuildPanel(Scene& scene) {
    panel_ = std::make_unique<LocalAdPanel>(scene, showing_, showingRewarded_, [this] { Close(); });
    panel_->Show(Length(), showingRewarded_);
}

// With the default lengths, a rewarded ad closed at 5 of its 12 seconds is Skipped, while an
// interstitial closed at 4 of 8 is Finished.
void LocalAdService::Close() {
    if (showing_.empty()) return;
    // Only a rewarded ad cut short withholds its reward; a skipped interstitial just ends.
    End(showingRewarded_ && shownFor_ < Length() ? ShowResult::Skipped : ShowResult::Finished);
}

void LocalAdService::End(ShowResult result) {
    const std::string placement = showing_;
    showing_.clear();
    panel_.reset();
    Log::Write("test ad \"" + placement + "\" ended: " + ResultName(result));
    QueueFinish(placement, result);
}

void LocalAdService::DeliverCallbacks() {
    const float dt = Time::UnscaledDeltaTime();
    if (IsInitialized() && options_.mode != LocalAdOptions::Mode::NotReady) {
        for (Slot& s : slots_) {
            // The ad's own slot stands still while it shows, so its wait starts only after the
            // end: 1.5 seconds at 0.5 a frame makes it ready on the third counted frame.
            if (s.ready || s.placement.id == showing_) continue;
            s.untilReady -= dt;
            if (s.untilReady <= 0) {
                s.ready = true;
                QueueReady(s.placement.id);
            }
        }
    }
    if (!showing_.empty()) {
        shownFor_ += dt;
        if (shownFor_ >= Length()) {
            End(ShowResult::Finished);
        } else if (panel_) {
            const bool canClose = showingRewarded_ || shownFor_ >= options_.skipAfterSeconds;
            panel_->Show(Length() - shownFor_, canClose);
        }
    }
    // Runs last, so that a ready or a finish queued above is told in this same frame.
    AdService::DeliverCallbacks();
}

void LocalAdService::SceneUnloading(Scene&) {
    // Without Forget, the panel's destructor would destroy objects in the unloading scene.
    // showing_ and shownFor_ are kept, so the ad goes on and SceneLoaded gives it a new panel.
    if (panel_) panel_->Forget();
    panel_.reset();
}

void LocalAdService::SceneLoaded(Scene& scene) {
    if (!showing_.empty()) BuildPanel(scene);
}

}  // namespace platform
