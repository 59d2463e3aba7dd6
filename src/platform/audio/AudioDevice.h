#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace platform {

class AudioDevice;
class AudioVoice;
class OpenAlOutput;

// Outcome of opening the audio device: either `device` is set, or `error` says why not.
struct AudioDeviceResult {
    std::unique_ptr<AudioDevice> device;
    std::string error;

    explicit operator bool() const { return device != nullptr; }
};

// The process's one sound output, and the clock of every voice made on it.
//
// Whatever the output (speakers, nothing, a WAV file), voices keep the same playing state
// and timing: a clip counts as sounding for its length divided by the pitch, in the game
// time passed to Advance. So the game behaves the same with or without sound hardware.
//
// Voices are made on a device and should be destroyed before it (a voice that outlives its
// device falls silent and stops advancing). At most one device exists
// at a time; opening a second is refused.
class AudioDevice {
  public:
    enum class Output {
        Speakers,  // the system's default output, through OpenAL
        Silent,    // no output at all (headless runs without a device, tests)
        WavFile,   // the mix is rendered into a WAV file in step with Advance
    };

    // The system's default output; when there is none (headless, CI), a silent device whose
    // Note() says so. Fails only when a device is already open.
    static AudioDeviceResult OpenDefault();
    // No output; for tests and for runs that want no sound.
    static AudioDeviceResult OpenSilent();
    // Renders everything played into `file` (16-bit stereo WAV, 44100 Hz), `realSeconds` of
    // sound per Advance. Fails with a message when the file cannot be created or OpenAL
    // lacks a loopback device.
    static AudioDeviceResult OpenWavRecorder(const std::filesystem::path& file);

    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Output GetOutput() const { return output_; }
    // What the device plays to, e.g. the OpenAL device's name; for the log.
    const std::string& Description() const { return description_; }
    // Set when OpenDefault fell back to silence: why there is no sound.
    const std::string& Note() const { return note_; }

    // Master volume of everything played, clamped to [0, 1]; NaN counts as 0.
    void SetListenerVolume(float volume);
    float ListenerVolume() const { return listenerVolume_; }
    // Where the listener stands on the plane, in world units (usually the camera's centre).
    void SetListenerPosition(float x, float y);

    // Ends one frame: `gameSeconds` (scaled frame time; 0 while paused) moves every voice's
    // clips on, `realSeconds` (the frame's unscaled duration) is how much sound a WAV
    // recording gains. Negative or NaN durations count as 0.
    void Advance(double gameSeconds, double realSeconds);

    // WAV recording: finishes the file and returns the first write error, or empty. Further
    // Advance calls write nothing. Also done, without a report, when the device is destroyed.
    std::string FinishRecording();

  private:
    friend class AudioVoice;

    AudioDevice(Output output, std::unique_ptr<OpenAlOutput> backend, std::string description);
    static AudioDeviceResult Make(Output output, std::unique_ptr<OpenAlOutput> backend,
                                  std::string description);

    void Register(AudioVoice* voice);
    void Unregister(AudioVoice* voice);
    OpenAlOutput* Backend() { return backend_.get(); }

    Output output_;
    std::unique_ptr<OpenAlOutput> backend_;
    std::string description_;
    std::string note_;
    float listenerVolume_ = 1.0f;
    float listenerX_ = 0.0f;
    float listenerY_ = 0.0f;
    std::vector<AudioVoice*> voices_;
};

}  // namespace platform
