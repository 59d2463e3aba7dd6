#pragma once

#include <string>

namespace platform {

// Where the packaged assets are: the first `assets` folder (one holding scenes/list.json),
// or `share/dusklore/assets` of an installed game, found walking up from the executable's
// folder, so the game runs from any working directory.
class AssetPaths {
  public:
    static const std::string& Root();
    // Overrides the search (tests, tools).
    static void SetRoot(const std::string& root);
    // Root() + "/" + relative.
    static std::string Resolve(const std::string& relative);
};

}  // namespace platform
