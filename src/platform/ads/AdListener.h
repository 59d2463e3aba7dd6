#pragma once

#include <string>
#include <utility>

namespace platform {

template <typename E>
struct EnumNames;

// How a shown ad ended: watched to the end, closed early, or not played at all.
enum class ShowResult { Finished, Skipped, Failed };

template <>
struct EnumNames<ShowResult> {
    static constexpr std::pair<const char*, ShowResult> kNames[] = {
        {"Finished", ShowResult::Finished},
        {"Skipped", ShowResult::Skipped},
        {"Failed", ShowResult::Failed}};
};

// What an ad service tells its listeners. Every call comes on the main thread, in the frame
// step of the ad service's callbacks, never from inside Show or IsReady.
class IAdListener {
  public:
    virtual ~IAdListener() = default;
    // The placement can be shown now.
    virtual void OnAdReady(const std::string& placementId) = 0;
    virtual void OnAdError(const std::string& message) = 0;
    virtual void OnAdStart(const std::string& placementId) = 0;
    virtual void OnAdFinish(const std::string& placementId, ShowResult result) = 0;
};

}  // namespace platform
