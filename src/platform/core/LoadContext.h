#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace platform {

class Scene;
class SceneObject;

// What a field reader needs while a scene file is read: where it is (for messages), the
// object being filled, and a place to queue references that can only be resolved once every
// object of the scene exists.
struct LoadContext {
    Scene* scene = nullptr;
    SceneObject* self = nullptr;
    // The place being read, e.g. `objects[2] "Player" > Player.stage`.
    std::string where;
    std::vector<std::function<Status()>> fixups;

    // Finds an object by scene path from the root, or relative to the object being filled
    // when the path starts with "." or "..": "." is that object, "./Sounds/Saw" is below it,
    // "../Gate" is a sibling.
    SceneObject* Resolve(const std::string& path) const;
};

}  // namespace platform
