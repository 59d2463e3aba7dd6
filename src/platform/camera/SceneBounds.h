#pragma once

#include <optional>

#include "platform/core/Math.h"

namespace platform {

class Scene;

// An upright box in world units round what a scene is made of.
struct SceneBounds {
    Vector2 min;
    Vector2 max;

    // The box round every enabled collider (triggers too) and every enabled sprite renderer on
    // the scene's active objects, where they stand now; none when there is neither.
    static std::optional<SceneBounds> Of(const Scene& scene);

    Vector2 Centre() const { return (min + max) * 0.5f; }
    Vector2 Size() const { return max - min; }
};

}  // namespace platform
