#pragma once

#include <string>
#include <vector>

namespace stagetest {

// An asset folder for one test: the game's own assets, except that its scenes folder holds
// only the shipped pieces, the scene list, the Credits scene and the fixture stage scene under
// each of the given names, so that transitions can really load and reload them. Puts the
// previous asset root back when it goes.
class StageAssets {
  public:
    explicit StageAssets(const std::vector<std::string>& stageNames);
    ~StageAssets();
    StageAssets(const StageAssets&) = delete;
    StageAssets& operator=(const StageAssets&) = delete;

  private:
    std::string previousRoot_;
    std::string root_;
};

}  // namespace stagetest
