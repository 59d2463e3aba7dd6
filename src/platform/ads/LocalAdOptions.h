#pragma once

#include <utility>

namespace platform {

template <typename E>
struct EnumNames;

// How the local test-mode ad service behaves. Times in seconds of real time, so ads run on
// while the game is paused.
struct LocalAdOptions {
    // Normal: placements get ready and play. NotReady: no placement is ever ready. Fail: the
    // placements get ready but every show fails.
    enum class Mode { Normal, NotReady, Fail };
    Mode mode = Mode::Normal;
    // From initialisation, and from the end of each ad, until a placement is ready (again).
    float readySeconds = 1.5f;
    float interstitialSeconds = 8;
    // An interstitial offers its skip button after this long.
    float skipAfterSeconds = 3;
    float rewardedSeconds = 12;
};

template <>
struct EnumNames<LocalAdOptions::Mode> {
    static constexpr std::pair<const char*, LocalAdOptions::Mode> kNames[] = {
        {"normal", LocalAdOptions::Mode::Normal},
        {"not-ready", LocalAdOptions::Mode::NotReady},
        {"fail", LocalAdOptions::Mode::Fail}};
};

}  // namespace platform
