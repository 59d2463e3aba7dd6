/*
 * Filters a signal one sample at a time with a two-pole, two-zero recurrence. Set turns frequency,
 * q and gain into coefficients, and Process combines them with the last two inputs and outputs.
 * That history belongs to one signal, so each signal needs its own instance.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Signal.h"

namespace synth {

Biquad::Biquad(Kind kind, double frequency, double q, double gainDb) : kind_(kind) {
    Set(frequency, q, gainDb);
}

void Biquad::Set(double frequency, double q, double gainDb) {
    // Keep the pole pair inside the unit circle whatever a sweep asks for.
    const double f = std::clamp(frequency, 10.0, Signal::kSampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * f / Signal::kSampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 0, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
    switch (kind_) {
        case Kind::LowPass:
            b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::HighPass:
            b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::BandPass:
            // Unity gain at the centre, so sweeping q does not change loudness.
            b0 = alpha, b1 = 0, b2 = -alpha;
            a0 = 1 + alpha, a1 = -2 * cw, a2 = 1 - alpha;
            break;
        case Kind::Peak: {
            // Dividing by 40 gives the square root of the gain, as the centre gain is a squared: 6
            // dB gives a near 1.41 and a gain near 2.
            const double a = std::pow(10.0, gainDb / 40.0);
            b0 = 1 + alpha * a, b1 = -2 * cw, b2 = 1 - alpha * a;
            a0 = 1 + alpha / a, a1 = -2 * cw, a2 = 1 - alpha / a;
            break;
        }
    }
    // Scaling by a0 lets Process leave it out.
    b0_ = b0 / a0, b1_ = b1 / a0, b2_ = b2 / a0, a1_ = a1 / a0, a2_ = a2 / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // Older values move first, or x1_ and y1_ would be lost.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return static_cast<float>(y);
}

}  // namespace synth
