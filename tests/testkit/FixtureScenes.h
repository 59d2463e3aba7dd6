#pragma once

#include <string>
#include <utility>
#include <vector>

namespace testkit {

// The fixture folder of the source tree (tests/fixtures).
std::string FixturePath(const std::string& relative);

// An asset folder for one test: the game's own assets, with the given fixture scene files
// added to (or put in place of) the shipped scenes under the given names, so that the engine
// really loads and reloads them by name. Puts the previous asset root back when it goes.
class FixtureScenes {
  public:
    // Pairs of scene name and fixture file path.
    explicit FixtureScenes(const std::vector<std::pair<std::string, std::string>>& scenes);
    ~FixtureScenes();
    FixtureScenes(const FixtureScenes&) = delete;
    FixtureScenes& operator=(const FixtureScenes&) = delete;

  private:
    std::string previousRoot_;
    std::string root_;
};

}  // namespace testkit
