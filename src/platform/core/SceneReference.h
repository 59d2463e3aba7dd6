#pragma once

#include <string>

#include "platform/core/Result.h"
#include "platform/serialization/JsonValue.h"

namespace platform {

// How a scene file names an object: by its scene path ("." is the object being read), or an
// object and the class of a component on it, {"object": path, "component": class}.
struct SceneReference {
    std::string path;
    // Empty: any component of the type the field holds.
    std::string className;

    static Status Read(const JsonValue& v, SceneReference& out);
};

}  // namespace platform
