/*
 * Steps a 64-bit state by shifts and multiplies it for output. All draws move that one state, so
 * adding or reordering a draw changes every later value.
 */
#include "Rng.h"

namespace synth {

Rng::Rng(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ULL + 0x632BE59BD9B4E019ULL) {
    // A zero state would stay zero forever.
    if (state_ == 0) state_ = 0x2545F4914F6CDD1DULL;
}

double Rng::Uniform() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    const std::uint64_t out = state_ * 0x2545F4914F6CDD1DULL;
    // The top 53 bits fit a double exactly, so the result stays below 1.
    return static_cast<double>(out >> 11) * (1.0 / 9007199254740992.0);
}

double Rng::Bipolar() {
    return Uniform() * 2.0 - 1.0;
}

double Rng::Range(double lo, double hi) {
    return lo + (hi - lo) * Uniform();
}

}  // namespace synth
