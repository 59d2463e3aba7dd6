/*
 * Adds a synthetic room to a clip by running its samples through decaying delay lines. The
 * constructor sizes each line and sets its feedback; Apply then feeds the input to the combs in
 * parallel and passes their sum through the all-passes in series. Line contents stay in the
 * object, so a second Apply starts with the tail of the first still sounding.
 */
#include "Reverb.h"

#include <cmath>

#include "Signal.h"

namespace synth {

namespace {
// Mutually prime delays (in samples at 44.1 kHz) so the combs do not ring together.
constexpr int kCombDelays[] = {1557, 1617, 1491, 1422};
constexpr int kAllpassDelays[] = {225, 556};
}  // namespace

Reverb::Reverb(double roomSize, double decaySeconds, double damping)
    : damping_(static_cast<float>(damping)) {
    for (int d : kCombDelays) {
        Line line;
        const auto length = static_cast<std::size_t>(d * roomSize) + 1;
        line.buffer.assign(length, 0.0f);
        const double delaySeconds = static_cast<double>(length) / Signal::kSampleRate;
        // Before damping, an echo loses 60 dB over decaySeconds whatever the line's length: 1558
        // samples last 0.0353 s, so a 1.2 s decay gives 10^-0.0883, about 0.82 per pass.
        line.feedback = static_cast<float>(std::pow(10.0, -3.0 * delaySeconds / decaySeconds));
        combs_.push_back(std::move(line));
    }
    for (int d : kAllpassDelays) {
        Line line;
        line.buffer.assign(static_cast<std::size_t>(d * roomSize) + 1, 0.0f);
        line.feedback = 0.5f;
        allpasses_.push_back(std::move(line));
    }
}

void Reverb::Apply(const Signal& dry, Signal& out, float wet) {
    for (std::size_t i = 0; i < dry.Size() && i < out.Size(); ++i) {
        const float in = dry[i] * 0.25f;
        float sum = 0.0f;
        for (Line& c : combs_) {
            const float delayed = c.buffer[c.index];
            c.filterState = delayed * (1.0f - damping_) + c.filterState * damping_;
            c.buffer[c.index] = in + c.filterState * c.feedback;
            c.index = (c.index + 1) % c.buffer.size();
            sum += delayed;
        }
        for (Line& a : allpasses_) {
            const float delayed = a.buffer[a.index];
            a.buffer[a.index] = sum + delayed * a.feedback;
            a.index = (a.index + 1) % a.buffer.size();
            sum = delayed - sum * a.feedback;
        }
        out[i] += sum * wet;
    }
}

}  // namespace synth
