// Sounds of the stage's hazards and loose things: a fall into a pit, a boulder knocked.
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "ClipRecipes.h"
#include "Envelope.h"
#include "Reverb.h"
#include "Rng.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Kind = Biquad::Kind;
}  // namespace

Signal MakeFall() {
    Rng rng(130);
    Signal dry(0.8);
    // Rushing air whose pitch sinks as the walker drops away from the ear, then a dull
    // landing far below.
    Biquad rush(Kind::BandPass, 1200, 1.4);
    Biquad body(Kind::LowPass, 120, 0.9);
    double phase = 0;
    for (std::size_t i = 0; i < dry.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        rush.Set(1400 * std::exp(-t * 2.8) + 200, 1.4);
        const double whoosh = Envelope::Swell(t, 0.05, 0.35, 0.15);
        double x = rush.Process(n) * 1.4 * whoosh;
        const double land = t - 0.6;
        if (land >= 0) {
            phase += kTwoPi * (70 - 30 * land) / Signal::kSampleRate;
            x += (body.Process(n) * 2.5 + 0.8 * std::sin(phase)) *
                 Envelope::AttackDecay(land, 0.003, 0.05);
        }
        dry[i] = static_cast<float>(x);
    }
    Signal s = dry;
    Reverb shaft(0.6, 0.9, 0.5);
    shaft.Apply(dry, s, 0.35f);
    s.FadeEdges(0.01, 0.05);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeRockThud() {
    Rng rng(131);
    Signal s(0.45);
    // Stone on stone: a low knock with a gritty scrape after it.
    Biquad knock(Kind::LowPass, 180, 1.2);
    Biquad grit(Kind::BandPass, 2400, 1.0);
    double phase = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        phase += kTwoPi * (95 - 40 * t) / Signal::kSampleRate;
        const double low = (knock.Process(n) * 2.0 + 0.9 * std::sin(phase)) *
                           Envelope::AttackDecay(t, 0.002, 0.07);
        const double scrape = grit.Process(n) * 0.35 * Envelope::Swell(t - 0.02, 0.03, 0.1, 0.12);
        s[i] = static_cast<float>(low + scrape);
    }
    s.FadeEdges(0.001, 0.08);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

}  // namespace synth
