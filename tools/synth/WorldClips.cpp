// The player's and the world's sounds: steps, clap, water, hazards and ambience.
#include <cmath>
#include <numbers>
#include <vector>

#include "Biquad.h"
#include "ClipRecipes.h"
#include "Envelope.h"
#include "Reverb.h"
#include "Rng.h"

namespace synth {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
using Kind = Biquad::Kind;

// Air bubble in water: its resonance rises as it shrinks (Minnaert), which is what makes
// water sound wet rather than like plain noise.
void AddBubble(Signal& s, double at, double f0, double tau, float gain) {
    // The phase is summed step by step because the pitch moves; computing it as frequency times t
    // would bend the pitch wrongly.
    double phase = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i) - at;
        if (t < 0) continue;
        // Nothing is added later than eight tau after the onset, so a bubble with tau 0.025
        // touches at most 0.2 s of the clip.
        if (t > tau * 8) break;
        // The pitch climbs from f0 towards 1.6 f0 with a time constant of 3 tau: a 1000 Hz bubble
        // has reached about 1379 Hz after 3 tau.
        phase += kTwoPi * f0 * (1.0 + 0.6 * (1.0 - std::exp(-t / (3 * tau)))) / Signal::kSampleRate;
        s[i] += gain * static_cast<float>(std::sin(phase) * Envelope::AttackDecay(t, 0.0015, tau));
    }
}

// Struck metal: a few inharmonic partials, the higher ones dying first.
void AddClink(Signal& s, Rng& rng, double at, double base, float gain) {
    const double ratios[] = {1.0, 1.58, 2.33, 3.07};
    for (double r : ratios) {
        // Each partial takes three draws from the caller's generator: detune, decay and phase.
        // Changing their number or order alters everything the caller draws afterwards.
        const double f = base * r * rng.Range(0.97, 1.03);
        // Decay shrinks with the ratio: 50 ms for the lowest partial and about 16 ms for the
        // highest, before the random spread of 30 percent either way.
        const double tau = 0.05 / r * rng.Range(0.7, 1.3);
        const double phase0 = rng.Range(0, kTwoPi);
        for (std::size_t i = 0; i < s.Size(); ++i) {
            const double t = Signal::TimeOf(i) - at;
            if (t < 0) continue;
            if (t > tau * 8) break;
            s[i] += gain / static_cast<float>(r) *
                    static_cast<float>(std::sin(phase0 + kTwoPi * f * t) *
                                       Envelope::AttackDecay(t, 0.0004, tau));
        }
    }
}
}  // namespace

// One noise sample per step feeds all the filters, and the envelopes then pick out heel, toe and
// drag. The filters run on every sample, even while their part is silent, so they are already
// ringing with noise when their envelope opens.
Signal MakeFootstep() {
    Rng rng(101);
    Signal s(0.15);
    Biquad heelBody(Kind::BandPass, 170, 1.4);
    Biquad heelClick(Kind::BandPass, 2000, 1.0);
    Biquad toeClick(Kind::BandPass, 2900, 1.2);
    Biquad scuff(Kind::BandPass, 3800, 0.8);
    Biquad soft(Kind::LowPass, 4500, 0.7);
    Biquad softer(Kind::LowPass, 4500, 0.7);
    constexpr double kToe = 0.055;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        const double heel = heelBody.Process(n) * 3.5 * Envelope::AttackDecay(t, 0.001, 0.014) +
                            heelClick.Process(n) * 1.2 * Envelope::AttackDecay(t, 0.0005, 0.005);
        const double toe =
            toeClick.Process(n) * 0.9 * Envelope::AttackDecay(t - kToe, 0.001, 0.008);
        // The sole drags a little between heel and toe and after the toe lands.
        const double drag = scuff.Process(n) * 0.15 * Envelope::Swell(t - 0.01, 0.02, 0.04, 0.05) *
                            (0.7 + 0.3 * std::sin(kTwoPi * 60 * t));
        // Two low-passes in series give a steeper cut than one. They must be separate objects,
        // since each keeps its own history.
        s[i] = softer.Process(soft.Process(static_cast<float>(heel + toe + drag)));
    }
    // The fade comes before the scaling because it can lower the peak; in the other order the clip
    // could end up below its target level.
    s.FadeEdges(0.0005, 0.02);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeSplash() {
    Rng rng(102);
    Signal s(0.35);
    Biquad body(Kind::BandPass, 900, 0.8);
    Biquad slap(Kind::HighPass, 1500, 0.7);
    Biquad top(Kind::LowPass, 7000, 0.7);
    // The body's centre falls in a straight line, from 1300 Hz at the start to about 775 Hz at
    // 0.35 s. A longer clip would need a gentler slope, as the centre reaches zero at 0.87 s.
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        // The foot slaps the surface, then the displaced water falls back.
        body.Set(1300 - 1500 * t, 0.9);
        const double x = slap.Process(n) * 0.8 * Envelope::AttackDecay(t, 0.002, 0.02) +
                         body.Process(n) * 1.2 * Envelope::AttackDecay(t - 0.01, 0.02, 0.09);
        s[i] = top.Process(static_cast<float>(x));
    }
    for (int k = 0; k < 22; ++k) {
        // The power above 1 crowds bubbles towards the start: a middle draw of 0.5 gives about
        // 0.078 s. The latest possible time is 0.225 s, where the level factor is still 0.44, so
        // it never turns negative.
        const double at = 0.005 + 0.22 * std::pow(rng.Uniform(), 1.6);
        AddBubble(s, at, rng.Range(450, 1600), rng.Range(0.008, 0.025),
                  static_cast<float>(rng.Range(0.08, 0.25) * (1.0 - at * 2.5)));
    }
    s.FadeEdges(0.001, 0.06);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeClap() {
    Rng rng(103);
    Signal dry(0.25);
    Biquad hands(Kind::BandPass, 1150, 1.6);
    Biquad crack(Kind::HighPass, 2500, 0.7);
    // A real clap is a few bursts less than a millisecond apart as the palms meet.
    const double bursts[] = {0.0, 0.0035, 0.0062, 0.0095};
    for (std::size_t i = 0; i < dry.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        double env = 0;
        // The first three bursts are short and at 0.7; the last is at full level and decays over
        // 12 ms, forming the body of the clap.
        for (std::size_t b = 0; b < 4; ++b) {
            env += Envelope::AttackDecay(t - bursts[b], 0.0003, b == 3 ? 0.012 : 0.002) *
                   (b == 3 ? 1.0 : 0.7);
        }
        dry[i] = (hands.Process(n) * 2.2f + crack.Process(n) * 0.5f) * static_cast<float>(env);
    }
    // Apply adds only the wet part, so the output starts as a copy of the dry clap. The copy also
    // gives it the matching length.
    Signal s = dry;
    Reverb room(0.7, 0.35, 0.35);
    room.Apply(dry, s, 0.35f);
    s.FadeEdges(0.0003, 0.08);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeExplosion() {
    Rng rng(109);
    Signal s(1.5);
    Biquad blast(Kind::LowPass, 4000, 0.8);
    Biquad rumble(Kind::LowPass, 120, 1.1);
    Biquad debris(Kind::BandPass, 2500, 1.0);
    double boomPhase = 0;
    // The blast filter is retuned on every sample, from 5200 Hz down towards 200 Hz; after 0.12 s
    // it stands near 2040 Hz.
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        // The blast's brightness closes quickly; the rumble and the pressure drop stay.
        blast.Set(200 + 5000 * std::exp(-t / 0.12), 0.8);
        const double crack = n * Envelope::AttackDecay(t, 0.0005, 0.012) * 0.8;
        const double body = blast.Process(n) * 1.6 * Envelope::AttackDecay(t, 0.003, 0.25);
        const double low = rumble.Process(n) * 5.0 * Envelope::AttackDecay(t, 0.02, 0.5);
        // The boom slides from 80 Hz towards 30 Hz, passing about 48 Hz at 0.15 s. Summing the
        // phase keeps the slide free of jumps.
        boomPhase += kTwoPi * (30 + 50 * std::exp(-t / 0.15)) / Signal::kSampleRate;
        const double boom = std::sin(boomPhase) * 0.7 * Envelope::AttackDecay(t, 0.004, 0.3);
        // Debris is a sparse random train of impulses: about 176 a second at the start, and about
        // 65 a second by 0.5 s. The strength is drawn only on a hit, so changing the odds also
        // shifts the noise that follows.
        const double grit = rng.Uniform() < 0.004 * std::exp(-t / 0.5) ? rng.Range(0.5, 2) : 0.0;
        const double falling =
            debris.Process(static_cast<float>(grit * n)) * Envelope::Swell(t - 0.1, 0.1, 0.5, 0.6);
        s[i] = static_cast<float>(crack + body + low + boom + falling);
    }
    s.FadeEdges(0.0005, 0.3);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeSaw() {
    Rng rng(110);
    constexpr double kLoop = 1.0;
    constexpr double kFade = 0.1;
    // Every tone partial and modulation runs a whole number of cycles per second, so the
    // tonal part loops by itself; only the friction noise needs the cross-fade.
    Signal tone(kLoop);
    for (std::size_t i = 0; i < tone.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const double wobble = 1.0 + 0.25 * std::sin(kTwoPi * 12 * t);
        double x = 0;
        // Weights of 1/h give a sawtooth-like buzz up to 2880 Hz. The phase offset h * 0.7 stops
        // the harmonics from all crossing zero together, without affecting the loop.
        for (int h = 1; h <= 12; ++h) x += std::sin(kTwoPi * 240 * h * t + h * 0.7) / h;
        x *= 0.35;
        x += 0.5 * std::sin(kTwoPi * 3120 * t) + 0.35 * std::sin(kTwoPi * 4410 * t) +
             0.2 * std::sin(kTwoPi * 6230 * t);
        tone[i] = static_cast<float>(x * wobble);
    }
    // The extra 0.1 s is the material that CrossfadeLoop blends over the start. The 12 Hz
    // modulation has the same phase one loop later, so the blended parts rise and fall together.
    Signal noise(kLoop + kFade);
    Biquad friction(Kind::BandPass, 3500, 1.5);
    for (std::size_t i = 0; i < noise.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        noise[i] = friction.Process(static_cast<float>(rng.Bipolar())) *
                   static_cast<float>(0.8 + 0.2 * std::sin(kTwoPi * 12 * t));
    }
    // This also cuts the noise to the tone's length, so the two loops line up when mixed.
    noise.CrossfadeLoop(kLoop, kFade, true);
    tone.Add(noise, 0.0, 0.9f);
    // Rotation waits until both layers are mixed, so the start is chosen from what is heard. There
    // is no edge fade, which would leave a dip at each repeat.
    tone.RotateToQuietestPoint();
    tone.NormalisePeak(kPeakDbfs);
    return tone;
}

Signal MakeBlood() {
    Rng rng(111);
    Signal s(0.5);
    Biquad squish(Kind::BandPass, 700, 2.0);
    Biquad low(Kind::LowPass, 500, 0.8);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        const auto n = static_cast<float>(rng.Bipolar());
        // The squish drops from 1100 Hz to 500 Hz over the half second, so the filter's centre
        // stays positive for the whole clip.
        squish.Set(1100 - 1200 * t, 2.5);
        s[i] = (squish.Process(n) * 1.5f + low.Process(n) * 1.2f) *
               static_cast<float>(Envelope::AttackDecay(t, 0.004, 0.06));
    }
    // Droplets land after the main splat, fewer and softer as time goes on.
    for (int k = 0; k < 14; ++k) {
        // Landing times run from 0.04 to 0.40 s and lean early, with a middle draw giving about
        // 0.13 s after the first possible landing. A 0.06 s drop therefore fits before the end,
        // and the level factor 1.1 - at * 1.5 is at least 0.5.
        const double at = 0.04 + 0.36 * std::pow(rng.Uniform(), 1.4);
        Signal drop(0.06);
        // Each drop has its own filter, so it gets its own pitch and carries no ringing over from
        // the drop before.
        Biquad splat(Kind::BandPass, rng.Range(900, 2200), 1.5);
        for (std::size_t i = 0; i < drop.Size(); ++i) {
            drop[i] = splat.Process(static_cast<float>(rng.Bipolar())) *
                      static_cast<float>(Envelope::AttackDecay(Signal::TimeOf(i), 0.001, 0.008));
        }
        s.Add(drop, at, static_cast<float>(rng.Range(0.3, 0.8) * (1.1 - at * 1.5)));
        AddBubble(s, at + 0.002, rng.Range(350, 800), rng.Range(0.01, 0.02),
                  static_cast<float>(rng.Range(0.05, 0.15)));
    }
    s.FadeEdges(0.001, 0.06);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeGong() {
    Rng rng(112);
    Signal s(3.0);
    // Measured-gong-like partial ratios; each has a slightly detuned twin to make it shimmer.
    struct Partial {
        double ratio, tau, gain;
    };
    const Partial partials[] = {{1.0, 1.6, 1.0},    {1.52, 1.2, 0.7}, {2.01, 1.0, 0.55},
                                {2.47, 0.8, 0.5},   {2.98, 0.6, 0.4}, {3.64, 0.45, 0.3},
                                {4.27, 0.35, 0.25}, {5.1, 0.25, 0.2}};
    constexpr double kBase = 196.0;
    for (const Partial& p : partials) {
        const double f = kBase * p.ratio;
        // The twin sits 0.4 to 1.6 Hz above its partial, and the pair swells and fades at that
        // rate: a beat of 0.5 Hz gives one swell every two seconds.
        const double beat = rng.Range(0.4, 1.6);
        const double phase = rng.Range(0, kTwoPi);
        for (std::size_t i = 0; i < s.Size(); ++i) {
            const double t = Signal::TimeOf(i);
            const double env = Envelope::AttackDecay(t, 0.004, p.tau);
            // The factor 0.5 makes up for adding two sines, so each pair peaks at no more than its
            // listed gain.
            s[i] += static_cast<float>(
                p.gain * env * 0.5 *
                (std::sin(kTwoPi * f * t + phase) + std::sin(kTwoPi * (f + beat) * t)));
        }
    }
    // The mallet noise is added after the partials, so its draws leave their random beats and
    // phases alone.
    Biquad mallet(Kind::LowPass, 1500, 0.8);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        s[i] += mallet.Process(static_cast<float>(rng.Bipolar())) *
                static_cast<float>(Envelope::AttackDecay(t, 0.001, 0.015) * 1.5);
    }
    // The long closing fade brings whatever still rings at 3 s down to nothing instead of cutting
    // it.
    s.FadeEdges(0.001, 0.4);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeWindLoop() {
    Rng rng(113);
    constexpr double kLoop = 4.0;
    constexpr double kFade = 0.5;
    // Half a second more than the loop is rendered as material for the cross-fade.
    Signal s(kLoop + kFade);
    Biquad gust(Kind::BandPass, 500, 1.2);
    Biquad whistle(Kind::BandPass, 900, 9.0);
    Biquad floor(Kind::LowPass, 250, 0.7);
    // Real wind has little above a few kilohertz; without this it reads as a hiss.
    Biquad dull(Kind::LowPass, 2200, 0.7);
    // A second filter of the same tuning steepens the cut and needs its own history.
    Biquad duller(Kind::LowPass, 2200, 0.7);
    double pink = 0;
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        // The modulations repeat every 4 s (frequencies in quarters of a hertz), so after the
        // cross-fade both ends of the loop carry the same gust.
        const double g =
            0.5 + 0.3 * std::sin(kTwoPi * 0.25 * t) + 0.2 * std::sin(kTwoPi * 0.75 * t + 1.0);
        // A smoothed second noise source feeds the low floor. The weights add up to 1, so it stays
        // within the noise's range, but smoothing leaves only about 12 percent of the level; the
        // factor 10 below restores it.
        pink = pink * 0.97 + rng.Bipolar() * 0.03;
        const auto n = static_cast<float>(rng.Bipolar());
        // The gust value g stays between 0 and 1, which keeps this centre between 350 and 800 Hz
        // and the whistle's between 640 and 1260 Hz.
        gust.Set(350 + 450 * g, 1.2);
        whistle.Set(700 + 500 * g + 60 * std::sin(kTwoPi * 1.25 * t), 9.0);
        // Squaring g saves the whistle for strong gusts: at g = 0.5 it has a quarter of its full
        // level, while the broad gust noise still has 0.8 of its 1.2.
        const double x = gust.Process(n) * (0.4 + 0.8 * g) + whistle.Process(n) * 0.9 * g * g +
                         floor.Process(static_cast<float>(pink * 10)) * 0.6;
        s[i] = duller.Process(dull.Process(static_cast<float>(x)));
    }
    // The cut has to come before the rotation, which treats the buffer as a finished circle.
    s.CrossfadeLoop(kLoop, kFade, true);
    s.RotateToQuietestPoint();
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeChainRattle() {
    Rng rng(114);
    Signal s(0.8);
    // Links knock in a loose cluster as the chain swings taut, then settle.
    for (int k = 0; k < 26; ++k) {
        // Knocks lean towards the start and the last possible one is at 0.6 s. The level factor 1
        // - at therefore stays at 0.4 or more.
        const double at = 0.6 * std::pow(rng.Uniform(), 1.3);
        AddClink(s, rng, at, rng.Range(1800, 3200),
                 static_cast<float>(rng.Range(0.3, 1.0) * (1.0 - at)));
    }
    // A quiet scrape lies under the knocks and joins them into one movement.
    Biquad scrape(Kind::BandPass, 4500, 1.0);
    for (std::size_t i = 0; i < s.Size(); ++i) {
        const double t = Signal::TimeOf(i);
        s[i] += scrape.Process(static_cast<float>(rng.Bipolar())) *
                static_cast<float>(0.12 * Envelope::Swell(t, 0.03, 0.3, 0.3));
    }
    s.FadeEdges(0.001, 0.1);
    s.NormalisePeak(kPeakDbfs);
    return s;
}

Signal MakeDrips() {
    Rng rng(119);
    constexpr double kLoop = 3.0;
    // The spare second catches the bubbles, ticks and echo that outlast the loop; the latest drip
    // starts at 2.71 s.
    Signal dry(kLoop + 1.0);
    // Irregular times inside the loop; the render runs past the end and is folded back, so a
    // drip's ring and the cave's echo carry on seamlessly into the next round.
    const double times[] = {0.21, 0.83, 1.12, 1.94, 2.38, 2.71};
    for (double at : times) {
        // The bubble and its tick share one random pitch, with the tick 2.2 times higher: a 1500
        // Hz drip ticks at 3300 Hz.
        const double f = rng.Range(1100, 2300);
        AddBubble(dry, at, f, rng.Range(0.012, 0.03), static_cast<float>(rng.Range(0.5, 1.0)));
        Biquad tick(Kind::BandPass, f * 2.2, 2.0);
        Signal hit(0.01);
        for (std::size_t i = 0; i < hit.Size(); ++i) {
            hit[i] = tick.Process(static_cast<float>(rng.Bipolar())) *
                     static_cast<float>(Envelope::Decay(Signal::TimeOf(i), 0.0015));
        }
        dry.Add(hit, at, 0.4f);
    }
    Signal s = dry;
    Reverb cave(1.3, 1.1, 0.65);
    // The reverb has to run before the fold, while the echo can still spread past 3 s; folding
    // first would cut it off at the loop point.
    cave.Apply(dry, s, 0.6f);
    s.FoldLoop(kLoop);
    s.RotateToQuietestPoint();
    // Folding adds the tails onto the start and can raise the peak, so the level is set
    // afterwards.
    s.NormalisePeak(kPeakDbfs);
    return s;
}

}  // namespace synth
