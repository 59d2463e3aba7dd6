#pragma once

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"

namespace platform {

// Feeds the drawing with what the running scene holds: the solid colliders are the level's
// geometry, every live particle is a light (and glows), and where particles of a light-casting
// emitter touched a collider stays faintly lit a moment (see TouchMemory). Added with the
// drawing module.
class SceneLightSources : public EngineModule {
  public:
    SceneLightSources();
    ~SceneLightSources() override;
    SceneLightSources(const SceneLightSources&) = delete;
    SceneLightSources& operator=(const SceneLightSources&) = delete;

    // The colour the level's walls show where light falls on them.
    static constexpr Color kWallColor{0.62f, 0.66f, 0.78f, 1};
    // The light a remembered touch casts: its radius (world units) and its strength when
    // fresh, of the touching particle's colour.
    static constexpr float kTouchLightRadius = 0.3f;
    static constexpr float kTouchLightStrength = 0.75f;

  private:
    int geometryId_;
    int lightsId_;
};

}  // namespace platform
