#pragma once

#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/EngineModule.h"
#include "platform/core/Result.h"

namespace platform {

// Owns the process's sound device and clip library, and moves every voice on at the end of
// each frame by the frame's game time. The listener follows the main camera.
class AudioModule : public EngineModule {
  public:
    explicit AudioModule(std::unique_ptr<AudioDevice> device);
    ~AudioModule() override;

    // The device a run should use: a WAV recorder when `wavFile` is set, no sound when
    // `silent`, else the system's output (silence, with a log line, when there is none).
    static Result<std::unique_ptr<AudioDevice>> OpenDevice(const std::string& wavFile, bool silent);

    static AudioModule* Current();
    // For quitting: brings the speakers down to silence over a few hundredths of a second of
    // real time before the device goes, so closing the game makes no click. Nothing to do for
    // silent devices and recordings.
    void FadeOutForClose();
    AudioDevice& Device() { return *device_; }
    // A clip of assets/audio by name, loaded once; null (with a log line) when it is missing.
    std::shared_ptr<const AudioClip> Clip(const std::string& name);

    void EndFrame() override;

  private:
    std::unique_ptr<AudioDevice> device_;
    AudioClipCache clips_;
};

// The global listener volume, 0 to 1; it outlives scene loads and engines.
class AudioListener {
  public:
    // The game's own listener volume (its fades), 0 to 1.
    static float Volume();
    static void SetVolume(float volume);
    // The player's setting over everything, 0 to 1; the device hears Volume() x MasterVolume().
    static float MasterVolume();
    static void SetMasterVolume(float volume);
    // The player's setting for sound effects (every source that does not loop), 0 to 1.
    static float EffectsVolume();
    static void SetEffectsVolume(float volume);
};

}  // namespace platform
