// The level's machinery: the exit's chime, gates and switches.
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

// Two-operator FM bell: a modulator at 3.5 times the carrier gives the inharmonic bell
// spectrum, and its index falls with the note so the strike is bright and the tail pure.
void AddBell(Signal& s, double at, double f, double tau, float gain) {
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i) - at;
        if (t < 0) continue;
        const double index = 1.6 * std::exp(-t / (tau * 0.3));
        const double x = std::sin(kTwoPi * f * t + index * std::sin(kTwoPi * 3.5 * f * t));
        s[i] += gain * static_cast<float>(x * Envelope::AttackDecay(t, 0.002, tau));
    }
}
}  // namespace

Signal MakeExitChime() {
    Signal dry(1.5);
    // A rising major arpeggio: the way out is good news.
    const double notes[] = {783.99, 987.77, 1174.66, 1567.98};
    for (std::size_t k = 0; k < 4; ++k) {
        AddBell(dry, 0.11 * static_cast<double>(k), notes[k], 0.45, 0.6f);
    }
    Signal s = dry;
    Reverb hall(1.0, 1.2, 0.4);
    hall.Apply(dry, s, 0.3f);
    s.FadeEdges(0.001, 0.3);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeGateOpen() {
    Rng rng(116);
    Signal s(1.0);
    Biquad grind(Kind::BandPass, 300, 1.2);
    Biquad grit(Kind::BandPass, 1800, 1.0);
    Biquad roughness(Kind::LowPass, 30, 0.7);
    Biquad thud(Kind::LowPass, 150, 1.0);
    Biquad dull(Kind::LowPass, 3500, 0.7);
    double squealPhase = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        // Stone drags in stick-slip jerks: slow random roughness drives the grind's level.
        const double stick =
            0.4 + 3.0 * std::fabs(roughness.Process(static_cast<float>(rng.Bipolar())));
        const double motion = Envelope::Swell(t, 0.12, 0.6, 0.15);
        grind.Set(260 + 80 * std::sin(kTwoPi * 1.3 * t), 1.2);
        const double stone = (grind.Process(n) * 1.4 + grit.Process(n) * 0.4) * stick * motion;
        // The iron hinge squeals, wavering in pitch as the load shifts.
        squealPhase += kTwoPi * (610 + 25 * std::sin(kTwoPi * 2.1 * t)) / Signal::kSampleRate;
        const double squeal = (std::sin(squealPhase) + 0.4 * std::sin(2 * squealPhase)) * 0.12 *
                              Envelope::Swell(t - 0.15, 0.15, 0.35, 0.2);
        // It comes to rest against its stop.
        const double stop = thud.Process(n) * 4.0 * Envelope::AttackDecay(t - 0.86, 0.003, 0.04);
        s[i] = dull.Process(static_cast<float>(stone + squeal + stop));
    }
    s.FadeEdges(0.01, 0.03);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeGateShut() {
    Rng rng(117);
    Signal s(0.8);
    Biquad body(Kind::LowPass, 180, 1.0);
    Biquad knock(Kind::BandPass, 700, 1.5);
    double phase = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        // A heavy mass lands: a falling low tone, a burst of low noise, a short knock.
        phase += kTwoPi * (45 + 50 * std::exp(-t / 0.04)) / Signal::kSampleRate;
        const double boom = std::sin(phase) * Envelope::AttackDecay(t, 0.002, 0.14);
        const double dust = body.Process(n) * 3.0 * Envelope::AttackDecay(t, 0.001, 0.09);
        const double hit = knock.Process(n) * 1.2 * Envelope::AttackDecay(t, 0.0005, 0.02);
        s[i] = static_cast<float>(boom + dust + hit);
    }
    // The bars settle with a faint metallic ring.
    for (int k = 0; k < 3; ++k) {
        const double f = rng.Range(420, 900);
        for (std::size_t i = 0; i < s.Size(); ++i) {
            const double t = Signal::TimeOf(i);
            s[i] += static_cast<float>(0.08 * std::sin(kTwoPi * f * t) *
                                       Envelope::AttackDecay(t, 0.002, 0.15));
        }
    }
    s.FadeEdges(0.0005, 0.15);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeSwitchClick() {
    Rng rng(118);
    Signal s(0.1);
    Biquad spring(Kind::BandPass, 3200, 4.0);
    Biquad plastic(Kind::BandPass, 1400, 2.0);
    // The lever snaps over (loud) and its contact settles a moment later (soft).
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        const double env = Envelope::AttackDecay(t, 0.0002, 0.003) +
                           0.45 * Envelope::AttackDecay(t - 0.018, 0.0002, 0.004);
        s[i] = (spring.Process(n) * 1.5f + plastic.Process(n)) * static_cast<float>(env);
    }
    s.FadeEdges(0.0002, 0.02);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

}  // namespace synth
