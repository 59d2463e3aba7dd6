/*
 * Computes stateless envelope values from a time; callers pass time minus an offset to start a
 * shape late.
 */
#include "Envelope.h"

#include <cmath>
#include <numbers>

namespace synth {

namespace {
// Half a cosine from 0 to 1, 0.5 at the middle and flat at both ends, so a rise meets a hold
// without a kink.
double SmoothStep(double x) {
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}
}  // namespace

double Envelope::Decay(double t, double tau) {
    return t < 0 ? 0.0 : std::exp(-t / tau);
}

double Envelope::AttackDecay(double t, double attack, double tau) {
    if (t < 0) return 0.0;
    if (t < attack) return SmoothStep(t / attack);
    return std::exp(-(t - attack) / tau);
}

double Envelope::Swell(double t, double attack, double hold, double release) {
    if (t < 0) return 0.0;
    if (t < attack) return SmoothStep(t / attack);
    if (t < attack + hold) return 1.0;
    const double r = t - attack - hold;
    return r < release ? 1.0 - SmoothStep(r / release) : 0.0;
}

}  // namespace synth
