/*
 * Queues what an ad service has to say and hands it to the listeners later, in one step. The Queue
 * functions append to queue_, DeliverCallbacks takes the whole queue, and Tell passes each entry
 * on. The constructor also publishes the service as the one Current() returns, and the destructor
 * withdraws it. Listeners are held as plain pointers, so each must be removed before it is
 * destroyed.
 */
#include "platform/ads/AdService.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Services.h"

namespace platform {
namespace {
struct CurrentAdService {
    AdService* service = nullptr;
};
// Returns a reference to the stored pointer, so the constructor and destructor can assign through
// it.
AdService*& CurrentService() {
    return Services::Get<CurrentAdService>().service;
}
}  // namespace

AdService::AdService() {
    assert(!CurrentService() && "one ad service at a time");
    CurrentService() = this;
}

AdService::~AdService() {
    // Where asserts are compiled out, a second service can take the place; this test keeps the end
    // of the first from clearing the second.
    if (CurrentService() == this) CurrentService() = nullptr;
}

AdService* AdService::Current() {
    return CurrentService();
}

void AdService::Initialize(const std::string& gameId, bool testMode) {
    if (initialized_) return;
    if (gameId.empty()) {
        QueueError("ad service not initialised: no game identifier");
        return;
    }
    gameId_ = gameId;
    testMode_ = testMode;
    // Set before the hook runs, so OnInitialize already sees IsInitialized() true.
    initialized_ = true;
    OnInitialize();
}

void AdService::AddListener(IAdListener& listener) {
    if (std::find(listeners_.begin(), listeners_.end(), &listener) == listeners_.end())
        listeners_.push_back(&listener);
}

void AdService::RemoveListener(IAdListener& listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), &listener),
                     listeners_.end());
}

void AdService::QueueReady(const std::string& placementId) {
    queue_.push_back({Callback::Kind::Ready, placementId});
}

void AdService::QueueError(const std::string& message) {
    queue_.push_back({Callback::Kind::Error, message});
}

void AdService::QueueStart(const std::string& placementId) {
    queue_.push_back({Callback::Kind::Start, placementId});
}

void AdService::QueueFinish(const std::string& placementId, ShowResult result) {
    queue_.push_back({Callback::Kind::Finish, placementId, result});
}

void AdService::DeliverCallbacks() {
    // A listener may show another ad or remove itself while it is told: what that queues
    // waits for the next frame, and a removed listener hears nothing more.
    std::vector<Callback> batch;
    batch.swap(queue_);
    for (const Callback& c : batch) Tell(c);
}

void AdService::Tell(const Callback& c) {
    // A copy is walked because a listener may add or remove listeners while it is told. One added
    // during a callback misses that callback but hears the next in the batch.
    const std::vector<IAdListener*> told = listeners_;
    for (IAdListener* l : told) {
        if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) continue;
        switch (c.kind) {
            case Callback::Kind::Ready:
                l->OnAdReady(c.text);
                break;
            case Callback::Kind::Error:
                l->OnAdError(c.text);
                break;
            case Callback::Kind::Start:
                l->OnAdStart(c.text);
                break;
            case Callback::Kind::Finish:
                l->OnAdFinish(c.text, c.result);
                break;
        }
    }
}

}  // namespace platform
