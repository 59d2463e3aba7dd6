#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A WAV file's content as floats in [-1, 1], interleaved; for writing fixtures and reading
// back what the device recorded.
struct WavSamples {
    int sampleRate = 0;
    int channels = 0;
    std::vector<float> samples;

    std::size_t Frames() const { return channels == 0 ? 0 : samples.size() / channels; }
    // Root mean square over frames [first, last) of all channels together: the square root
    // of the summed per-channel power.
    double Rms(std::size_t first, std::size_t last) const;

    static WavSamples Read(const std::filesystem::path& path);
    // Writes 16-bit PCM; fails the running test when it cannot.
    void Write(const std::filesystem::path& path) const;

    // `seconds` of a sine at `hertz` and peak `amplitude`, mono.
    static WavSamples Sine(int sampleRate, double hertz, double amplitude, double seconds);
    std::vector<std::int16_t> ToPcm16() const;
};
