#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class AudioClip;

// Outcome of loading a clip: either `clip` is set, or `error` names the file and the reason.
// Both are set for a file cut short: the clip holds what decoded, and `error` says so.
struct AudioClipResult {
    std::shared_ptr<const AudioClip> clip;
    std::string error;

    explicit operator bool() const { return clip != nullptr; }
};

// Decoded sound, immutable once made: 16-bit samples, interleaved when there is more than one
// channel. Clips are shared (std::shared_ptr<const AudioClip>) between every voice that plays
// them; a clip lives as long as its last holder.
class AudioClip {
  public:
    static constexpr std::size_t kMaxChannels = 2;

    // Decodes `<folder>/<name>.wav`. `name` is a bare clip name ("footstep"): a name that is
    // empty or would leave the folder (a path separator, "..") is refused, as are files that
    // are not WAV files, do not decode or hold more than two channels or no samples.
    static AudioClipResult Load(const std::filesystem::path& folder, std::string_view name);

    // Builds a clip from samples already in memory (made in code or by tests). Refuses a
    // sample rate that is not positive, a channel count outside 1..2, or a sample count that
    // is not a whole number of frames.
    static AudioClipResult FromSamples(std::string name, int sampleRate, int channels,
                                       std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    std::size_t FrameCount() const { return samples_.size() / static_cast<std::size_t>(channels_); }
    // Playing time at pitch 1, in seconds.
    double LengthSeconds() const;
    const std::vector<std::int16_t>& Samples() const { return samples_; }

  private:
    AudioClip(std::string name, int sampleRate, int channels, std::vector<std::int16_t> samples);

    std::string name_;
    int sampleRate_;
    int channels_;
    std::vector<std::int16_t> samples_;
};

}  // namespace platform
