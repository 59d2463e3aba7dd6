#pragma once

#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneList.h"

namespace platform {

// Builds a scene from its JSON file. The scene comes back complete but not live: every
// object and component exists, every field and reference is set, and no hook has run. A
// malformed file gives one message naming the file and the place in it, a JSON pointer:
// "Stage1.json: /objects/3/components/0/speed: expected a number, got \"fast\"".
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
    // Loads assets/scenes/<name>.json. Scene names in fields (a stage's next scene) must be on
    // `scenes`; without it, on the running engine's list, else on the assets' list.
    static Result<std::unique_ptr<Scene>> Load(const std::string& name);
    static Result<std::unique_ptr<Scene>> Load(const std::string& name, const SceneList& scenes);
    // `file` names the text in messages.
    static Result<std::unique_ptr<Scene>> Parse(const std::string& text, const std::string& file,
                                                const std::string& name);
    static Result<std::unique_ptr<Scene>> Parse(const std::string& text, const std::string& file,
                                                const std::string& name, const SceneList& scenes);
    // True when assets/scenes/<name>.json exists (names with folders are refused).
    static bool Exists(const std::string& name);

  private:
    static SceneList DefaultSceneList();
};

}  // namespace platform
