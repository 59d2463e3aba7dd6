#pragma once

namespace synth {

// Amplitude shapes over time in seconds; every shape is 0 before its start (t < 0).
class Envelope {
  public:
    // Exponential decay with time constant tau, starting at 1.
    static double Decay(double t, double tau);
    // Smooth rise over `attack`, then exponential decay with time constant tau.
    static double AttackDecay(double t, double attack, double tau);
    // Smooth rise over `attack`, flat for `hold`, smooth fall over `release`.
    static double Swell(double t, double attack, double hold, double release);
};

}  // namespace synth
