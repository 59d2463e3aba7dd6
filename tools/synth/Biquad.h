#pragma once

namespace synth {

// Second-order IIR section with the usual cookbook responses. Frequencies in hertz at the
// tool's fixed sample rate; q is the resonance (0.707 is maximally flat). The coefficients
// can be changed between samples for swept filters; the state is kept, so sweeps stay smooth.
class Biquad {
  public:
    enum class Kind { LowPass, HighPass, BandPass, Peak };

    Biquad(Kind kind, double frequency, double q, double gainDb = 0.0);

    void Set(double frequency, double q, double gainDb = 0.0);
    float Process(float x);

  private:
    Kind kind_;
    double b0_ = 0, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace synth
