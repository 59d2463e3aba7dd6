#pragma once

#include <cstdint>

namespace synth {

// Deterministic generator (xorshift64*): every clip takes its own fixed seed, so a rerun of the
// tool rewrites byte-identical files and a diff of the assets shows real changes only.
class Rng {
  public:
    explicit Rng(std::uint64_t seed);

    // Uniform in [0, 1).
    double Uniform();
    // Uniform in [-1, 1).
    double Bipolar();
    // Uniform in [lo, hi).
    double Range(double lo, double hi);

  private:
    std::uint64_t state_;
};

}  // namespace synth
