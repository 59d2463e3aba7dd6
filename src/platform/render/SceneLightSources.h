#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"

namespace platform {

// Feeds the drawing with what the running scene holds: the solid colliders are the level's
// geometry, and every live particle is a light (and glows). Added with the drawing module.
class SceneLightSources : public EngineModule {
  public:
    SceneLightSources();
    ~SceneLightSources() override;
    SceneLightSources(const SceneLightSources&) = delete;
    SceneLightSources& operator=(const SceneLightSources&) = delete;

    // The colour the level's walls show where light falls on them.
    static constexpr Color kWallColor{0.62f, 0.66f, 0.78f, 1};

  private:
    int geometryId_;
    int lightsId_;
};

}  // namespace platform
