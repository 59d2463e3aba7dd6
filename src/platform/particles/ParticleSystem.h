#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/particles/ObjectSet.h"
#include "platform/particles/ParticleBuffer.h"
#include "platform/particles/ParticleRandom.h"
#include "platform/particles/ParticleSettings.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Material.h"

namespace platform {

class Collider2D;
class RaycastBatch2D;

// Where a particle met a collider in the last update: world units, its colour then.
struct ParticleTouch {
    Vector2 position;
    Color color;
};

// Overrides for particles emitted by hand. The position is in the emitter's simulation space
// (for local simulation: relative to the emitter); without `applyShapeToPosition` particles
// start exactly there, with it the shape places them around it as if the emitter stood there.
// Directions always come from the shape. The rotation replaces the start rotation (degrees).
struct EmitParams {
    std::optional<Vector2> position;
    std::optional<float> rotation;
    bool applyShapeToPosition = false;
};

// A particle emitter. Times are seconds of game time (particles stand still while the time
// scale is 0); positions in world units; speeds in units per second; sizes in world units;
// angles in degrees counter-clockwise. Local simulation moves and turns particles with the
// emitter (its scale is not applied to them). The particle update of each frame emits, ages,
// moves and collides (by ray casts from each particle's old to its new place) the particles of
// every enabled emitter, then tells the emitter's components of the objects hit (once per object
// and update) and of trigger events.
class ParticleSystem : public Component {
  public:
    float duration = 5;
    bool looping = true;
    FloatRange startLifetime{5};
    FloatRange startSpeed{5};
    FloatRange startSize{1};
    FloatRange startRotation{0};
    ColorRange startColor;
    int maxParticles = 1000;
    ParticleSimulationSpace simulationSpace = ParticleSimulationSpace::Local;
    // Play when enabled.
    bool playOnAwake = true;
    // Emission over time, over distance moved and in bursts, while playing.
    bool emissionEnabled = true;
    float rateOverTime = 10;
    float rateOverDistance = 0;
    std::vector<ParticleBurst> bursts;
    ParticleShape shape;
    ParticleGradient colorOverLifetime;
    ParticleCurve sizeOverLifetime;
    ParticleCollision collision;
    ParticleTrigger trigger;
    // Up to 32 colliders the trigger settings test particles against.
    std::vector<Collider2D*> triggerColliders;
    // For drawing.
    Material material;
    // Radius in world units of the soft light each live particle casts on the level; 0 for
    // particles that only glow themselves (footprints).
    float lightRadius = 0.6f;

    static void Describe(ClassBuilder<ParticleSystem>& d);

    // Starts emitting (from the start of the duration if it was not playing); particles alive
    // stay. Playing while already emitting changes nothing.
    void Play();
    // Stops emitting; particles alive live on, and it plays until the last one dies.
    void Stop();
    void StopAndClear();
    void Clear();
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return playing_ && emitting_; }
    void SetEmissionEnabled(bool on) { emissionEnabled = on; }
    // Emits now, whether playing or not, up to `maxParticles`.
    void Emit(int count);
    void Emit(const EmitParams& params, int count);
    void EmitAt(int count, Vector2 position, float rotationDegrees);
    void EmitWithShapeAt(int count, Vector2 position);

    const ParticleBuffer& Particles() const { return particles_; }
    int ParticleCount() const { return static_cast<int>(particles_.Size()); }
    // World position, size and colour of live particle i now.
    Vector2 WorldPosition(std::size_t i) const;
    // World units per second.
    Vector2 WorldVelocity(std::size_t i) const;
    float CurrentSize(std::size_t i) const;
    Color CurrentColor(std::size_t i) const;
    // Where particles met colliders in the last update.
    const std::vector<ParticleTouch>& LastTouches() const { return touches_; }
    // Particles that raised a trigger callback in the last update, by event.
    int TriggerEnterCount() const { return triggerCounts_[0]; }
    int TriggerExitCount() const { return triggerCounts_[1]; }
    int TriggerInsideCount() const { return triggerCounts_[2]; }
    int TriggerOutsideCount() const { return triggerCounts_[3]; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine side: one update of `seconds`; objects hit are appended once each to `hits`.
    // Returns whether a trigger callback is due.
    bool Simulate(float seconds, std::vector<SceneObject*>& hits);

  private:
    void EmitOne(const EmitParams* params);
    void EmitOverTime(float seconds);
    void Move(float seconds, std::vector<SceneObject*>& hits);
    // Each particle's first hit on its ray in rays_ into found_, and where it is there into
    // hitOf_.
    void CastAll(const RaycastBatch2D& batch);
    void Found(std::size_t i, const RaycastHit2D& hit);
    bool TestTriggers();
    Vector2 ToWorld(Vector2 p) const;
    Vector2 ToSimulation(Vector2 world) const;

    ParticleBuffer particles_;
    ParticleRandom random_;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float timeCarry_ = 0;
    float distanceCarry_ = 0;
    Vector2 lastPosition_;
    int triggerCounts_[4] = {0, 0, 0, 0};
    std::vector<ParticleTouch> touches_;
    // The objects in the hits of the update under way.
    ObjectSet hitObjects_;
    // Room to work in for the update's ray casts, kept to save allocations. Each particle's
    // ray in world units is worked out once and kept in one place for the casts, which take
    // the particles out of turn.
    struct Ray {
        Vector2 from, to;
    };
    std::vector<Ray> rays_;
    // Only some particles hit something: the hits are kept apart, each particle's place among
    // them (or kNoHit) beside it, so an update does not clear and read a hit for every one.
    static constexpr std::int32_t kNoHit = -1;
    std::vector<RaycastHit2D> found_;
    std::vector<std::int32_t> hitOf_;
    std::vector<int> region_;
    std::vector<int> regionStart_;
    std::vector<std::uint32_t> order_;
};

}  // namespace platform
