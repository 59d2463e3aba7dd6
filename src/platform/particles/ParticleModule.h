#pragma once

#include <functional>
#include <vector>

#include "platform/core/EngineModule.h"
#include "platform/core/Math.h"
#include "platform/particles/TouchMemory.h"

namespace platform {

class ParticleSystem;
class SceneObject;

// One live particle as the drawing code sees it: world units, degrees, colour 0 to 1.
struct ParticleView {
    const ParticleSystem* emitter;
    Vector2 position;
    // World units per second.
    Vector2 velocity;
    float size;
    float rotation;
    Color color;
};

// Runs the particle update (slot 6) of every enabled emitter, then tells each emitter's
// components which objects its particles hit (Component::OnParticleCollision, once per object)
// and of particle trigger events (Component::OnParticleTrigger). Callbacks may emit, play,
// stop, create and destroy freely. Created by the app (or a test) before the first scene.
class ParticleModule : public EngineModule {
  public:
    ParticleModule();
    ParticleModule(const ParticleModule&) = delete;
    ParticleModule& operator=(const ParticleModule&) = delete;
    ~ParticleModule() override;
    static ParticleModule* Current();

    void UpdateParticles() override;
    // One update of `seconds`, as UpdateParticles does with the frame time.
    void Update(float seconds);

    // Every live particle of every enabled emitter, emitter by emitter.
    void ForEachParticle(const std::function<void(const ParticleView&)>& fn) const;
    const std::vector<ParticleSystem*>& Emitters() const { return emitters_; }
    // Where the particles of emitters that cast light touched colliders lately, and the
    // game time of the updates here (seconds since the module was made).
    const TouchMemory& Touches() const { return touches_; }
    double Clock() const { return clock_; }

    void Register(ParticleSystem& emitter);
    void Unregister(ParticleSystem& emitter);

  private:
    std::vector<ParticleSystem*> emitters_;
    TouchMemory touches_;
    double clock_ = 0;
};

}  // namespace platform
