#pragma once

#include <string>
#include <utility>
#include <vector>

#include "FixtureScenes.h"

namespace stagetest {

// The fixture stage scene under each of the given names, for testkit::FixtureScenes, so that
// transitions can really load and reload them.
inline std::vector<std::pair<std::string, std::string>> FixtureStages(
    const std::vector<std::string>& names) {
    std::vector<std::pair<std::string, std::string>> scenes;
    for (const std::string& name : names)
        scenes.emplace_back(name, testkit::FixturePath("scenes/Stage.json"));
    return scenes;
}

}  // namespace stagetest
