/*
 * Makes, measures and converts interleaved float samples, using libsndfile for the file access.
 * File problems are reported as failures of the running test, not returned to the caller.
 */
#include "WavSamples.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <cmath>
#include <numbers>

double WavSamples::Rms(std::size_t first, std::size_t last) const {
    double sum = 0;
    for (std::size_t f = first; f < last; ++f) {
        for (int c = 0; c < channels; ++c) {
            const double s = samples[f * channels + c];
            sum += s * s;
        }
    }
    // Divides by frames, not samples, so channel powers add up: two channels steady at 0.5 give
    // about 0.707. An empty range gives 0; `last` must not exceed Frames().
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

WavSamples WavSamples::Read(const std::filesystem::path& path) {
    WavSamples wav;
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        // With no handle to ask, the null argument fetches the error of the failed open. The
        // caller gets zero channels, for which Frames() is 0.
        ADD_FAILURE() << "cannot read " << path << ": " << sf_strerror(nullptr);
        return wav;
    }
    wav.sampleRate = info.samplerate;
    wav.channels = info.channels;
    wav.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    EXPECT_EQ(sf_readf_float(file, wav.samples.data(), info.frames), info.frames);
    sf_close(file);
    return wav;
}

void WavSamples::Write(const std::filesystem::path& path) const {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // ASSERT_NE returns from the function on failure, which works only because it returns void.
    ASSERT_NE(file, nullptr) << "cannot create " << path;
    const auto frames = static_cast<sf_count_t>(Frames());
    EXPECT_EQ(sf_writef_float(file, samples.data(), frames), frames);
    sf_close(file);
}

WavSamples WavSamples::Sine(int sampleRate, double hertz, double amplitude, double seconds) {
    WavSamples wav;
    wav.sampleRate = sampleRate;
    wav.channels = 1;
    // Rounding keeps a product that lands just under a whole number from losing a frame.
    const auto frames = static_cast<std::size_t>(std::lround(seconds * sampleRate));
    for (std::size_t i = 0; i < frames; ++i) {
        wav.samples.push_back(
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hertz *
                                                    static_cast<double>(i) / sampleRate)));
    }
    return wav;
}

std::vector<std::int16_t> WavSamples::ToPcm16() const {
    std::vector<std::int16_t> pcm;
    pcm.reserve(samples.size());
    // Samples must lie in [-1, 1] to fit 16 bits: 1 becomes 32767, -1 becomes -32767, and 0.5
    // rounds up to 16384.
    for (float s : samples) pcm.push_back(static_cast<std::int16_t>(std::lround(s * 32767.0f)));
    return pcm;
}
