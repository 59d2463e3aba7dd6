// The creatures' voices: hiss, grumble, bite, eat and the egg's heartbeat.
#include <cmath>
#include <numbers>

#include "Biquad.h"
#include "ClipRecipes.h"
#include "Envelope.h"
#include "Rng.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Kind = Biquad::Kind;

// Bubble-like blip: a sine whose pitch rises as the pocket of air or saliva collapses.
void AddBlip(Signal& s, double at, double f0, double rise, double tau, float gain) {
    // Phase is summed sample by sample because the pitch moves; multiplying the current pitch by
    // the elapsed time would give the wrong glide. The pitch climbs from f0 towards f0 * (1 +
    // rise): 800 Hz with rise 0.5 is near 1053 Hz after three tau.
    double phase = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i) - at;
        if (t < 0) continue;
        // For the tau values passed here the envelope is below 0.0005 by now, so stopping is
        // inaudible and saves the rest of the clip.
        if (t > tau * 8) break;
        phase +=
            kTwoPi * f0 * (1.0 + rise * (1.0 - std::exp(-t / (3 * tau)))) / Signal::kSampleRate;
        s[i] += gain * static_cast<float>(std::sin(phase) * Envelope::AttackDecay(t, 0.001, tau));
    }
}
}  // namespace

// Noise is high-passed, then split into two resonances plus a dry share, summed and low-passed.
// The weights may push the sum past 1, since the closing normalise sets the level.
Signal MakeHiss() {
    Rng rng(401);
    Signal s(0.8);
    Biquad hi(Kind::HighPass, 2500, 0.7);
    Biquad sibilant(Kind::BandPass, 5200, 2.5);
    Biquad throat(Kind::BandPass, 2600, 4.0);
    Biquad air(Kind::LowPass, 9500, 0.7);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const double n = rng.Bipolar();
        // A sharp intake at the start, then a sustained breath that wavers.
        const double env = Envelope::Swell(t, 0.04, 0.5, 0.24) *
                           (1.0 + 0.6 * Envelope::Decay(t - 0.03, 0.08)) *
                           (0.85 + 0.15 * std::sin(kTwoPi * 7.0 * t));
        // The throat resonance slides from 2600 to 2200 Hz over the 0.8 seconds.
        throat.Set(2600 - 500 * t, 4.0);
        const float x = hi.Process(static_cast<float>(n));
        const float y = sibilant.Process(x) * 1.4f + throat.Process(x) * 0.9f + x * 0.35f;
        s[i] = air.Process(y) * static_cast<float>(env);
    }
    // Fading comes before normalising so that the peak is measured on the faded samples.
    s.FadeEdges(0.004, 0.03);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeGrumble() {
    Rng rng(402);
    Signal s(0.7);
    Biquad formant1(Kind::BandPass, 450, 3.0);
    Biquad formant2(Kind::BandPass, 1100, 4.0);
    Biquad body(Kind::LowPass, 1800, 0.7);
    double phase = 0;
    double jitter = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        // Rises in annoyance, then sinks; the jitter keeps it from sounding like a machine.
        jitter = jitter * 0.999 + rng.Bipolar() * 0.02;
        // Without jitter the pitch is 85 Hz at the start, 108 at 0.35 seconds and 71 at the end.
        const double f =
            85.0 + 30.0 * std::sin(std::numbers::pi * t / 0.7) - 20.0 * t + jitter * 20;
        phase += f / Signal::kSampleRate;
        // Phase counts cycles here, not radians; keeping its fraction lets the next line map 0..1
        // to a sawtooth from -1 to 1.
        phase -= std::floor(phase);
        const double saw = 2.0 * phase - 1.0;
        // A throaty rattle: the vocal folds flutter at about 28 Hz.
        const double growl =
            0.55 + 0.45 * std::sin(kTwoPi * 28.0 * t + 2.0 * std::sin(kTwoPi * 3 * t));
        const double breath = rng.Bipolar() * 0.15;
        const auto x = static_cast<float>((saw + breath) * growl);
        formant1.Set(450 + 120 * std::sin(std::numbers::pi * t / 0.7), 3.0);
        const float y = formant1.Process(x) * 1.2f + formant2.Process(x) * 0.5f + x * 0.25f;
        // The 0.08, 0.42 and 0.2 second parts add up to the clip's 0.7, so a new length needs them
        // changed too, as well as the sines divided by 0.7.
        s[i] = body.Process(y) * static_cast<float>(Envelope::Swell(t, 0.08, 0.42, 0.2));
    }
    s.FadeEdges(0.005, 0.03);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeBite() {
    Rng rng(403);
    Signal s(0.2);
    Biquad snap(Kind::BandPass, 2800, 1.5);
    Biquad thump(Kind::LowPass, 260, 0.9);
    Biquad crunch(Kind::BandPass, 1800, 0.9);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        // Teeth meet (click), jaws close (thump), then a short crunch of grains.
        double crunchEnv = 0;
        // Inside the window about 6 in 100 samples become grains. Uniform is drawn only there, so
        // moving the window also changes the noise that follows.
        if (t > 0.012 && t < 0.16 && rng.Uniform() < 0.06) crunchEnv = rng.Range(0.4, 1.0);
        const float x =
            snap.Process(n) * static_cast<float>(Envelope::Decay(t, 0.004)) * 2.5f +
            thump.Process(n) * static_cast<float>(Envelope::Decay(t - 0.004, 0.03)) * 3.0f +
            crunch.Process(n * static_cast<float>(crunchEnv * 6.0)) *
                static_cast<float>(Envelope::Swell(t - 0.01, 0.01, 0.07, 0.07));
        s[i] = x;
    }
    // The front edge is kept to 0.8 ms because the snap is at full level at time 0 and decays with
    // a 4 ms constant.
    s.FadeEdges(0.0008, 0.03);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeEat() {
    Rng rng(404);
    Signal s(0.8);
    Biquad squelch(Kind::BandPass, 600, 2.5);
    Biquad low(Kind::LowPass, 400, 0.8);
    Biquad crackle(Kind::BandPass, 2500, 1.2);
    const double chews[] = {0.0, 0.19, 0.40, 0.58};
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        double env = 0;
        double sweep = 0;
        for (double c : chews) {
            const double tc = t - c;
            // Windows can overlap: at 0.195 seconds the first two chews both add to env, while
            // sweep follows the later one, at 0.005. Between 0.39 and 0.40 no window applies and
            // env stays 0.
            if (tc >= 0 && tc < 0.2) {
                env += Envelope::AttackDecay(tc, 0.015, 0.045);
                sweep = tc;
            }
        }
        // Each chew squelches downward as the mouthful is pressed.
        squelch.Set(900 - 2000 * sweep, 3.0);
        const double grain = rng.Uniform() < 0.01 ? rng.Range(0.5, 1.5) : 0.0;
        const float wet = squelch.Process(n) * 1.6f + low.Process(n) * 0.8f;
        const float dry = crackle.Process(static_cast<float>(grain) * n * 4.0f);
        s[i] = (wet + dry) * static_cast<float>(env);
    }
    // The 20 blips are mixed in after the loop, which assigns each sample and would wipe them, and
    // before the fade, which softens one that the clip's end cuts off.
    for (double c : chews) {
        for (int k = 0; k < 5; ++k) {
            AddBlip(s, c + rng.Range(0.01, 0.12), rng.Range(500, 1100), rng.Range(0.3, 0.8),
                    rng.Range(0.006, 0.014), static_cast<float>(rng.Range(0.08, 0.2)));
        }
    }
    s.FadeEdges(0.003, 0.06);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeHeartbeat() {
    Rng rng(405);
    Signal s(0.6);
    Biquad thump(Kind::LowPass, 160, 1.0);
    // Two valve closures: a longer, deeper "lub" and a shorter, brighter "dub".
    struct Beat {
        double at, f0, f1, tau, gain;
    };
    const Beat beats[] = {{0.0, 75, 45, 0.06, 1.0}, {0.24, 95, 60, 0.04, 0.75}};
    std::vector<double> phase(2, 0.0);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        double x = 0;
        // Drawn and filtered once per sample, outside the beat loop, so the filter sees a
        // continuous signal and both beats share it.
        const double body = thump.Process(static_cast<float>(rng.Bipolar()));
        for (std::size_t b = 0; b < 2; ++b) {
            const double tb = t - beats[b].at;
            if (tb < 0) continue;
            // The first beat drops from 75 towards 45 Hz and is near 56 after 30 ms.
            const double f = beats[b].f1 + (beats[b].f0 - beats[b].f1) * std::exp(-tb / 0.03);
            phase[b] += kTwoPi * f / Signal::kSampleRate;
            const double env = Envelope::AttackDecay(tb, 0.008, beats[b].tau);
            // The second harmonic keeps it audible on a phone's small speaker.
            x += beats[b].gain * env * (std::sin(phase[b]) + 0.35 * std::sin(2 * phase[b]));
            x += beats[b].gain * env * 0.6 * body;
        }
        s[i] = static_cast<float>(x);
    }
    s.FadeEdges(0.002, 0.08);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

}  // namespace synth
