#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/LayerMask.h"
#include "platform/core/Math.h"

namespace platform {

class ParticleRandom;

// A value picked uniformly between `min` and `max` for each particle; a constant when they are
// equal. Scenes write a number or [min, max].
struct FloatRange {
    float min = 0;
    float max = 0;
    constexpr FloatRange() = default;
    constexpr FloatRange(float v) : min(v), max(v) {}
    constexpr FloatRange(float lo, float hi) : min(lo), max(hi) {}
    float Pick(ParticleRandom& random) const;
};

// A colour picked between two for each particle, channel by channel along one blend; scenes
// write a colour or [colour, colour].
struct ColorRange {
    Color min = Color::White();
    Color max = Color::White();
    constexpr ColorRange() = default;
    constexpr ColorRange(Color c) : min(c), max(c) {}
    constexpr ColorRange(Color lo, Color hi) : min(lo), max(hi) {}
    Color Pick(ParticleRandom& random) const;
};

// `count` particles at `time` seconds into each cycle of the emitter, repeated `cycles` times
// `interval` seconds apart. Scenes write {"time": 0, "count": 30, "cycles": 1, "interval": 0.1}.
struct ParticleBurst {
    float time = 0;
    int count = 30;
    int cycles = 1;
    float interval = 0.01f;
};

// Where particles start and which way they fly, in the emitter's frame moved by `position` and
// turned by `rotation` degrees:
//  Circle: in a ring of the disc of `radius` (the outer `radiusThickness` of it; 0 is the rim),
//          within `arc` degrees counter-clockwise from the x axis, flying outwards.
//  Cone:   on a base `radius` to either side of the x axis, flying along it, spread out by up
//          to `angle` degrees towards the base's ends.
//  Edge:   on a segment `radius` to either side along the x axis, flying along the y axis.
// Without a shape particles start at the centre and fly along the x axis.
enum class ParticleShapeType { Circle, Cone, Edge };

struct ParticleShape {
    bool enabled = true;
    ParticleShapeType type = ParticleShapeType::Circle;
    float radius = 1;
    float radiusThickness = 1;
    float arc = 360;
    float angle = 25;
    Vector2 position;
    float rotation = 0;
};

enum class ParticleSimulationSpace { Local, World };

// A curve through (time, value) keys, time from 0 to 1 over a particle's life, straight between
// keys and flat beyond the ends; no keys is 1 throughout. Scenes write [[0, 1], [1, 0]].
struct ParticleCurve {
    std::vector<Vector2> keys;
    float Evaluate(float t) const;
};

// Colours over a particle's life, the same way; no keys is white. Scenes write
// [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]].
struct ParticleGradient {
    std::vector<std::pair<float, Color>> keys;
    Color Evaluate(float t) const;
};

// Particles bounce off the solid colliders on `collidesWith` layers: the part of the velocity
// along the surface normal is reversed and scaled by `bounce`, then the whole by 1 − `dampen`;
// each hit takes `lifetimeLoss` of the particle's start lifetime off its life.
struct ParticleCollision {
    bool enabled = false;
    LayerMask collidesWith = LayerMask::Everything();
    float bounce = 1;
    float dampen = 0;
    float lifetimeLoss = 0;
    // Whether hits are reported to the emitter's components.
    bool sendCollisionMessages = true;
};

// What happens to a particle that is inside, outside, entering or leaving one of the trigger
// colliders given to the emitter: nothing, it dies, or the emitter's components hear of it.
enum class ParticleTriggerAction { Ignore, Kill, Callback };

struct ParticleTrigger {
    bool enabled = false;
    ParticleTriggerAction inside = ParticleTriggerAction::Ignore;
    ParticleTriggerAction outside = ParticleTriggerAction::Ignore;
    ParticleTriggerAction enter = ParticleTriggerAction::Callback;
    ParticleTriggerAction exit = ParticleTriggerAction::Ignore;
};

template <>
struct EnumNames<ParticleShapeType> {
    static constexpr std::pair<const char*, ParticleShapeType> kNames[] = {
        {"Circle", ParticleShapeType::Circle},
        {"Cone", ParticleShapeType::Cone},
        {"Edge", ParticleShapeType::Edge}};
};
template <>
struct EnumNames<ParticleSimulationSpace> {
    static constexpr std::pair<const char*, ParticleSimulationSpace> kNames[] = {
        {"Local", ParticleSimulationSpace::Local}, {"World", ParticleSimulationSpace::World}};
};
template <>
struct EnumNames<ParticleTriggerAction> {
    static constexpr std::pair<const char*, ParticleTriggerAction> kNames[] = {
        {"Ignore", ParticleTriggerAction::Ignore},
        {"Kill", ParticleTriggerAction::Kill},
        {"Callback", ParticleTriggerAction::Callback}};
};

// Whether both ends of a range are inside `bounds`.
inline bool WithinRange(const FloatRange& r, const NumberRange& bounds) {
    return bounds.ContainsFloat(r.min) && bounds.ContainsFloat(r.max);
}

template <>
struct FieldTraits<FloatRange> {
    static std::string TypeName() { return "number or range"; }
    static Status Read(const JsonValue& v, FloatRange& out);
};
template <>
struct FieldTraits<ColorRange> {
    static std::string TypeName() { return "colour or range"; }
    static Status Read(const JsonValue& v, ColorRange& out);
};
template <>
struct FieldTraits<ParticleBurst> {
    static std::string TypeName() { return "burst"; }
    static Status Read(const JsonValue& v, ParticleBurst& out);
};
template <>
struct FieldTraits<ParticleShape> {
    static std::string TypeName() { return "emission shape"; }
    static Status Read(const JsonValue& v, ParticleShape& out);
};
template <>
struct FieldTraits<ParticleCurve> {
    static std::string TypeName() { return "curve"; }
    static Status Read(const JsonValue& v, ParticleCurve& out);
};
template <>
struct FieldTraits<ParticleGradient> {
    static std::string TypeName() { return "gradient"; }
    static Status Read(const JsonValue& v, ParticleGradient& out);
};
template <>
struct FieldTraits<ParticleCollision> {
    static std::string TypeName() { return "particle collision"; }
    static Status Read(const JsonValue& v, ParticleCollision& out);
};
template <>
struct FieldTraits<ParticleTrigger> {
    static std::string TypeName() { return "particle trigger"; }
    static Status Read(const JsonValue& v, ParticleTrigger& out);
};

}  // namespace platform
