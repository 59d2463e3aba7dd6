#pragma once

#include <cstdint>

namespace platform {

// Each emitter's own random numbers (xorshift), so particles do not draw on the generator the
// game shares and a run stays the same whatever the emitters do.
class ParticleRandom {
  public:
    explicit ParticleRandom(std::uint32_t seed = 1) { Reseed(seed); }
    void Reseed(std::uint32_t seed) { state_ = seed ? seed : 0x9e3779b9u; }
    // Uniform in [0, 1).
    float Value() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Value(); }

  private:
    std::uint32_t state_;
};

}  // namespace platform
