#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Scene.h"

namespace platform {

// Builds a scene from its JSON file. The scene comes back complete but not live: every
// object and component exists, every field and reference is set, and no hook has run. A
// malformed file gives one message naming the file and the place in it.
//
// File shape:
//   {"objects": [object, ...]}
//   object: {"name", "active", "layer", "position": [x, y], "rotation": degrees,
//            "scale": [x, y], "components": [component, ...], "children": [object, ...]}
//        or {"include": "piece", optional "name", "active", "position", "rotation", "scale"}
//            which places the objects of assets/scenes/pieces/<piece>.json there
//   component: {"class": "Name", optional "enabled", then its fields by name}
class SceneLoader {
  public:
    // Loads assets/scenes/<name>.json.
    static Result<std::unique_ptr<Scene>> Load(const std::string& name);
    static Result<std::unique_ptr<Scene>> LoadFile(const std::string& path,
                                                   const std::string& name);
    static Result<std::unique_ptr<Scene>> Parse(const std::string& text, const std::string& file,
                                                const std::string& name);
    // True when assets/scenes/<name>.json exists (names with folders are refused).
    static bool Exists(const std::string& name);
};

}  // namespace platform
