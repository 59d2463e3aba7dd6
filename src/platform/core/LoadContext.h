#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"
#include "platform/serialization/JsonDocument.h"
#include "platform/serialization/JsonValue.h"

namespace platform {

class Scene;
class SceneList;
class SceneObject;

// A scene file being read: besides the file, the scene being built, the object whose
// components are being read, the scene list that scene names must be on, and the checks that
// can only run once every object of the scene exists (references are resolved there).
struct LoadContext : JsonDocument {
    explicit LoadContext(std::string file) : JsonDocument(std::move(file)) {}

    Scene* scene = nullptr;
    SceneObject* self = nullptr;
    const SceneList* scenes = nullptr;
    std::vector<std::function<Status()>> fixups;

    // Finds an object by scene path from the root, or relative to `from` (the object whose
    // field names it) when the path starts with "." or "..": "." is that object,
    // "./Sounds/Saw" is below it, "../Gate" is a sibling.
    SceneObject* Resolve(const std::string& path, SceneObject* from) const;

    // The scene file a value belongs to. Reading a scene value (a reference, a scene name)
    // from any other document is a programmer error and stops the program.
    static LoadContext& Of(const JsonValue& value);
};

}  // namespace platform
