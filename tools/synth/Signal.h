#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace synth {

// A mono clip under construction: float samples at 44100 Hz, nominally within [-1, 1].
// Times are in seconds from the start of the clip.
class Signal {
  public:
    static constexpr int kSampleRate = 44100;

    explicit Signal(double seconds);

    std::size_t Size() const { return samples_.size(); }
    double Seconds() const { return static_cast<double>(Size()) / kSampleRate; }
    static double TimeOf(std::size_t index) { return static_cast<double>(index) / kSampleRate; }
    float& operator[](std::size_t i) { return samples_[i]; }
    float operator[](std::size_t i) const { return samples_[i]; }

    // Mixes `other` in starting at `atSeconds`; whatever runs past the end is dropped.
    void Add(const Signal& other, double atSeconds, float gain = 1.0f);

    // Raised-cosine fades so that no clip starts or stops with a step.
    void FadeEdges(double inSeconds, double outSeconds);

    // Scales so that the largest magnitude sits at `dbfs` (e.g. -1). A silent signal is left.
    void NormalisePeak(double dbfs);

    // Loop from a longer render: cross-fades the part past `loopSeconds` over the start,
    // then cuts to `loopSeconds`, so the last sample leads straight into the first. Equal
    // power suits uncorrelated noise; equal gain suits a periodic tone.
    void CrossfadeLoop(double loopSeconds, double fadeSeconds, bool equalPower);

    // Loop from a circular render: adds everything past `loopSeconds` back onto the start
    // (decay tails wrap around), then cuts to `loopSeconds`.
    void FoldLoop(double loopSeconds);

    // Rotates a loop so that it starts at its quietest neighbourhood; the loop is unchanged
    // but starting playback no longer begins mid-waveform.
    void RotateToQuietestPoint();

    float Peak() const;
    double Rms() const;

    // Writes 16-bit mono PCM WAV; returns an empty string on success, else the reason.
    std::string WriteWav(const std::filesystem::path& path) const;

  private:
    std::vector<float> samples_;
};

}  // namespace synth
