#pragma once

#include <functional>
#include <vector>

#include "platform/render/WorldShape.h"

namespace platform {

// Where the renderer gets what it cannot find on scene objects: level geometry (the solid
// colliders of a scene) and light points (live particles). Each provider appends to the list
// it is given, once per drawn frame. Providers stay registered until removed by their id;
// a provider that owns scene state removes itself before that state goes.
class RenderSources {
  public:
    using GeometryProvider = std::function<void(std::vector<WorldShape>&)>;
    using LightProvider = std::function<void(std::vector<LightPoint>&)>;

    static int AddGeometryProvider(GeometryProvider provider);
    static int AddLightProvider(LightProvider provider);
    // Unknown ids are ignored, so removing twice is harmless.
    static void Remove(int id);

    // Every provider's contribution, in the order the providers were added.
    static std::vector<WorldShape> CollectGeometry();
    static std::vector<LightPoint> CollectLights();
};

}  // namespace platform
