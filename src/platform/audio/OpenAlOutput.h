#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace platform {

class AudioClip;

// Internal to the audio layer: the one OpenAL device and context, either on the system's
// default output or on a loopback device whose mix is written to a WAV file. Source handles
// are plain integers so that no OpenAL header leaks past this folder's .cpp files; 0 means
// "no source". Positions are world units on the game's plane.
class OpenAlOutput {
  public:
    // Returns null and sets `error` when no output can be opened.
    static std::unique_ptr<OpenAlOutput> OpenDefault(std::string& error);
    static std::unique_ptr<OpenAlOutput> OpenWavRecorder(const std::filesystem::path& file,
                                                         std::string& error);
    ~OpenAlOutput();
    OpenAlOutput(const OpenAlOutput&) = delete;
    OpenAlOutput& operator=(const OpenAlOutput&) = delete;

    const std::string& DeviceName() const { return deviceName_; }

    // 0 when OpenAL has no more sources to give.
    std::uint32_t CreateSource();
    void DeleteSource(std::uint32_t source);

    struct SourceState {
        float gain;
        float pitch;
        bool loop;
        float x;
        float y;
    };
    // Starts `clip` on `source` from `offsetSeconds` into it.
    void Start(std::uint32_t source, const std::shared_ptr<const AudioClip>& clip,
               const SourceState& state, double offsetSeconds);
    void Update(std::uint32_t source, const SourceState& state);
    // Stops and detaches the clip, so the source is ready for another.
    void Stop(std::uint32_t source);

    void SetListener(float gain, float x, float y);

    // Loopback only: mixes `seconds` of output into the WAV file. Fractions of a sample are
    // carried to the next call, so many short frames add up to exactly the right length.
    void Render(double seconds);
    // Loopback only: finishes the WAV file; returns the first write error, or empty.
    std::string CloseRecording();

  private:
    struct Impl;
    explicit OpenAlOutput(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> impl_;
    std::string deviceName_;
};

}  // namespace platform
