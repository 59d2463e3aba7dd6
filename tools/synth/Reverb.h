#pragma once

#include <vector>

namespace synth {

class Signal;

// Small Schroeder room (four damped combs into two all-passes) for the clips that need a
// space around them: a clap in a hall, drips in a cave. roomSize scales the comb delays
// (1 is a medium room), decaySeconds is the time to fall by 60 dB.
class Reverb {
  public:
    Reverb(double roomSize, double decaySeconds, double damping);

    // Adds the wet signal of `dry` into `out` (same length) at the given level.
    void Apply(const Signal& dry, Signal& out, float wet);

  private:
    struct Line {
        std::vector<float> buffer;
        std::size_t index = 0;
        float feedback = 0;
        float filterState = 0;
    };
    std::vector<Line> combs_;
    std::vector<Line> allpasses_;
    float damping_;
};

}  // namespace synth
