#pragma once

#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform {

// The build's ordered scene list, assets/scenes/list.json: {"scenes": ["Stage1", ...]}.
class SceneList {
  public:
    static Result<SceneList> Load();
    static Result<SceneList> Parse(const std::string& text, const std::string& file);

    int Count() const { return static_cast<int>(names_.size()); }
    // The scene's file inside the assets, e.g. "scenes/Stage1.json"; empty when out of range.
    std::string PathByIndex(int index) const;
    const std::vector<std::string>& Names() const { return names_; }
    bool Contains(const std::string& name) const;

  private:
    std::vector<std::string> names_;
};

}  // namespace platform
