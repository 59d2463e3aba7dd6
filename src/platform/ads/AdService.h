#pragma once

#include <string>
#include <vector>

#include "platform/ads/AdListener.h"
#include "platform/core/EngineModule.h"

namespace platform {

// The client of an ad network as the game sees it: initialise once with the game's
// identifier, ask whether a placement is ready, show it, and hear how it went. Callbacks are
// queued wherever they arise (inside Show, in another thread of a network client) and handed
// to the listeners in the engine's frame step for outside services, on the main thread, in the
// order they were queued. One service at a time; the app (or a test) adds it as an engine
// module.
class AdService : public EngineModule {
  public:
    AdService();
    AdService(const AdService&) = delete;
    AdService& operator=(const AdService&) = delete;
    ~AdService() override;

    // The service of the running engine, or null when there is none.
    static AdService* Current();

    // Starts the service; later calls change nothing. An empty identifier is refused with an
    // error callback and leaves the service uninitialised.
    void Initialize(const std::string& gameId, bool testMode);
    bool IsInitialized() const { return initialized_; }
    bool TestMode() const { return testMode_; }
    const std::string& GameId() const { return gameId_; }

    // A listener hears every callback delivered while it is added. Adding one twice adds it
    // once; removing one that is not there does nothing.
    void AddListener(IAdListener& listener);
    void RemoveListener(IAdListener& listener);
    int ListenerCount() const { return static_cast<int>(listeners_.size()); }

    // False before initialisation.
    virtual bool IsReady(const std::string& placementId) const = 0;
    // Shows the placement. What happens is told through the callbacks: start and finish, or
    // an error (and a Failed finish when the ad could not play).
    virtual void Show(const std::string& placementId) = 0;

    void DeliverCallbacks() override;
    // Callbacks queued and not yet delivered.
    int PendingCallbackCount() const { return static_cast<int>(queue_.size()); }

  protected:
    // Called once, by the first Initialize with a game identifier.
    virtual void OnInitialize() {}

    void QueueReady(const std::string& placementId);
    void QueueError(const std::string& message);
    void QueueStart(const std::string& placementId);
    void QueueFinish(const std::string& placementId, ShowResult result);

  private:
    struct Callback {
        enum class Kind { Ready, Error, Start, Finish } kind;
        std::string text;
        ShowResult result = ShowResult::Finished;
    };
    void Tell(const Callback& callback);

    std::vector<IAdListener*> listeners_;
    std::vector<Callback> queue_;
    std::string gameId_;
    bool testMode_ = false;
    bool initialized_ = false;
};

}  // namespace platform
