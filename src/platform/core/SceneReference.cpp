/*
 * Reads a reference into a cleared `out`: a string is taken as the path alone, an object is read
 * by its keys, and other JSON is refused.
 */
#include "platform/core/SceneReference.h"

#include "platform/serialization/ObjectReader.h"

namespace platform {

Status SceneReference::Read(const JsonValue& v, SceneReference& out) {
    out = {};
    if (v.Json().is_string()) {
        out.path = v.Json().get<std::string>();
        return Status::Success();
    }
    if (!v.Json().is_object()) {
        return v.Expected("an object path or {\"object\": path, \"component\": class}");
    }
    return ObjectReader(v).Required("object", out.path).Field("component", out.className).Finish();
}

}  // namespace platform
