#pragma once

#include <optional>
#include <string>

namespace platform {

// Packaged read-only text resources in assets/resources, by name without extension
// ("DefaultGameData" is assets/resources/DefaultGameData.json, or .txt).
class Resources {
  public:
    static std::optional<std::string> LoadText(const std::string& name);
};

}  // namespace platform
