/*
 * Holds the sample buffer that clips are built in, with the mixing, level, looping and file output
 * they need. Times in seconds are turned into sample indices here. A clip is usually mixed first,
 * then faded or cut to a loop, then scaled, because each earlier step can change the peak that the
 * scaling measures.
 */
#include "Signal.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace synth {

// Rounds to the nearest sample, so 0.15 s gives 6615 of them; a negative length gives an empty
// signal.
Signal::Signal(double seconds)
    : samples_(static_cast<std::size_t>(std::max(0.0, seconds) * kSampleRate + 0.5), 0.0f) {}

void Signal::Add(const Signal& other, double atSeconds, float gain) {
    // The start is signed so that a negative time works: the samples before zero are skipped and
    // the rest still land in place.
    const auto start = static_cast<std::ptrdiff_t>(std::lround(atSeconds * kSampleRate));
    for (std::size_t i = 0; i < other.Size(); ++i) {
        const std::ptrdiff_t j = start + static_cast<std::ptrdiff_t>(i);
        if (j < 0) continue;
        if (j >= static_cast<std::ptrdiff_t>(Size())) break;
        samples_[static_cast<std::size_t>(j)] += other[i] * gain;
    }
}

void Signal::FadeEdges(double inSeconds, double outSeconds) {
    // Each fade is capped at the clip's length. A fade shorter than one sample becomes 0 and its
    // loop is skipped, so the division by it is never reached.
    const auto in = std::min(Size(), static_cast<std::size_t>(inSeconds * kSampleRate));
    const auto out = std::min(Size(), static_cast<std::size_t>(outSeconds * kSampleRate));
    for (std::size_t i = 0; i < in; ++i) {
        samples_[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        samples_[Size() - 1 - i] *=
            static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    }
}

void Signal::NormalisePeak(double dbfs) {
    const float peak = Peak();
    if (peak <= 0.0f) return;
    const auto gain = static_cast<float>(std::pow(10.0, dbfs / 20.0) / peak);
    for (float& s : samples_) s *= gain;
}

void Signal::CrossfadeLoop(double loopSeconds, double fadeSeconds, bool equalPower) {
    const auto loop = static_cast<std::size_t>(loopSeconds * kSampleRate + 0.5);
    // The fade can use only what was rendered past the loop point, which keeps loop + i inside the
    // buffer. With nothing past it, the fade is 0 and the loop gets no blend.
    const auto fade = std::min(Size() - std::min(Size(), loop),
                               static_cast<std::size_t>(fadeSeconds * kSampleRate));
    for (std::size_t i = 0; i < fade; ++i) {
        const double x = static_cast<double>(i) / fade;
        const double in = equalPower ? std::sin(x * std::numbers::pi / 2) : x;
        const double out = equalPower ? std::cos(x * std::numbers::pi / 2) : 1.0 - x;
        // At i = 0 the result is exactly samples_[loop], the natural successor of the last sample
        // kept, so the seam has no step.
        samples_[i] = static_cast<float>(samples_[i] * in + samples_[loop + i] * out);
    }
    samples_.resize(std::min(Size(), loop));
}

void Signal::FoldLoop(double loopSeconds) {
    const auto loop = static_cast<std::size_t>(loopSeconds * kSampleRate + 0.5);
    if (loop == 0) return;
    // The modulo lets a tail longer than the loop wrap round several times.
    for (std::size_t i = loop; i < Size(); ++i) samples_[i % loop] += samples_[i];
    samples_.resize(std::min(Size(), loop));
}

void Signal::RotateToQuietestPoint() {
    if (Size() < 2) return;
    // Judge each candidate by a short window around it, not by one sample that merely
    // crosses zero in the middle of something loud.
    const std::size_t half = kSampleRate / 500;
    std::size_t best = 0;
    double bestEnergy = INFINITY;
    for (std::size_t i = 0; i < Size(); i += 8) {
        double e = 0;
        for (std::size_t k = 0; k < 2 * half; ++k) {
            // Adding Size() before subtracting half lets the window reach back over the seam, as
            // the loop will play; this needs at least 88 samples.
            const float s = samples_[(i + Size() - half + k) % Size()];
            e += s * s;
        }
        // The starting sample weighs 1000 times more than its neighbours: a value of 0.1 adds 10,
        // while a whole 176-sample window at 0.1 adds only 1.76.
        e += 1e3 * samples_[i] * samples_[i];
        if (e < bestEnergy) bestEnergy = e, best = i;
    }
    std::rotate(samples_.begin(), samples_.begin() + static_cast<std::ptrdiff_t>(best),
                samples_.end());
}

float Signal::Peak() const {
    float peak = 0.0f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

double Signal::Rms() const {
    if (samples_.empty()) return 0.0;
    double sum = 0;
    for (float s : samples_) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(Size()));
}

std::string Signal::WriteWav(const std::filesystem::path& path) const {
    SF_INFO info{};
    info.samplerate = kSampleRate;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr) return "cannot create " + path.string() + ": " + sf_strerror(nullptr);
    // Hard clipping instead of wrap-around should a sample ever exceed full scale.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    const auto count = static_cast<sf_count_t>(Size());
    const sf_count_t written = sf_write_float(file, samples_.data(), count);
    std::string error;
    // The message is fetched before sf_close, which ends the handle. Closing still happens after a
    // short write, and the first error is the one reported.
    if (written != count) error = "short write to " + path.string() + ": " + sf_strerror(file);
    if (sf_close(file) != 0 && error.empty()) error = "cannot close " + path.string();
    return error;
}

}  // namespace synth
