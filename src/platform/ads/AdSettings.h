#pragma once

#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform {

// The ad service's settings, from assets/settings/ads.json: the game's identifier with the
// ad network on each platform and the placements the game shows.
//   {"androidGameId": "...", "iosGameId": "...",
//    "placements": [{"id": "video", "rewarded": false}, ...]}
struct AdSettings {
    struct Placement {
        std::string id;
        // A rewarded placement reports Skipped when closed before its end.
        bool rewarded = false;
    };
    std::string androidGameId;
    std::string iosGameId;
    std::vector<Placement> placements;

    // Reads a settings file; the message names the file and the bad key.
    static Result<AdSettings> Load(const std::string& path);
    // The shipped settings, read once. A missing or malformed file is logged once and gives
    // empty settings (no identifiers, no placements): no ad service starts, the game plays on.
    static const AdSettings& Shipped();
    // Reads the shipped settings from `path` instead, at the next Shipped(); an empty path goes
    // back to the shipped file (tests).
    static void UseFile(const std::string& path);
};

}  // namespace platform
