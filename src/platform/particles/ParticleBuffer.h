#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"

namespace platform {

// The live particles of one emitter as arrays of plain values, one entry per particle.
// Positions and velocities are in the emitter's simulation space (units, units per second);
// ages and lifetimes in seconds; rotations in degrees.
struct ParticleBuffer {
    std::vector<float> x, y;
    std::vector<float> vx, vy;
    std::vector<float> age;
    std::vector<float> lifetime;
    std::vector<float> startLifetime;
    std::vector<float> startSize;
    std::vector<float> rotation;
    std::vector<Color> startColor;
    // Bit n: inside trigger collider n at the last update.
    std::vector<std::uint32_t> insideTriggers;

    std::size_t Size() const { return x.size(); }
    void Add(Vector2 position, Vector2 velocity, float life, float size, float degrees,
             Color color);
    // Moves the last particle into slot i.
    void Remove(std::size_t i);
    void Clear();
};

}  // namespace platform
