/*
 * Ties the sound device to the frame loop and to the volume settings. The settings live in a state
 * object fetched through Services rather than in the module, so the AudioListener setters work
 * with no module present. The constructor applies the stored volumes to its device and registers
 * the module as the current one, which is how audio sources and those setters find it. At the end
 * of a frame the listener is placed first and then the device is advanced.
 */
#include "platform/audio/AudioModule.h"

#include <chrono>
#include <cmath>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Services.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/storage/AssetPaths.h"

namespace platform {
namespace {
struct AudioState {
    AudioModule* module = nullptr;
    float volume = 1;
    float master = 1;
    float effects = 1;
};
float Unit(float v) {
    return std::isnan(v) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, v));
}
// What the device hears: the game's own fades under the player's master volume.
float HeardVolume() {
    const AudioState& s = Services::Get<AudioState>();
    return s.volume * s.master;
}
AudioModule*& CurrentModule() {
    return Services::Get<AudioState>().module;
}
float& ListenerVolume() {
    return Services::Get<AudioState>().volume;
}
}  // namespace

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), clips_(AssetPaths::Resolve("audio")) {
    device_->SetListenerVolume(HeardVolume());
    CurrentModule() = this;
}

AudioModule::~AudioModule() {
    // Clears only its own registration, so a module that registered later stays current.
    if (CurrentModule() == this) CurrentModule() = nullptr;
    // Finished explicitly, since the device's destructor closes the recording but drops the error
    // text.
    if (std::string error = device_->FinishRecording(); !error.empty()) Log::Write(error);
}

void AudioModule::FadeOutForClose() {
    if (device_->GetOutput() != AudioDevice::Output::Speakers) return;
    constexpr int kSteps = 8;
    // Read once before the loop, because each step overwrites the device's volume. From 0.8 the
    // first step gives 0.8 * 7 / 8 = 0.7 and the eighth gives 0, after 8 pauses of 6 ms, about 48
    // ms. The stored settings are not touched.
    const float from = device_->ListenerVolume();
    for (int i = 1; i <= kSteps; ++i) {
        device_->SetListenerVolume(from * (kSteps - i) / kSteps);
        std::this_thread::sleep_for(std::chrono::milliseconds(6));
    }
}

AudioModule* AudioModule::Current() {
    return CurrentModule();
}

Result<std::unique_ptr<AudioDevice>> AudioModule::OpenDevice(const std::string& wavFile,
                                                             bool silent) {
    // A recording file takes precedence over the silent flag when both are given.
    AudioDeviceResult r = !wavFile.empty() ? AudioDevice::OpenWavRecorder(wavFile)
                          : silent         ? AudioDevice::OpenSilent()
                                           : AudioDevice::OpenDefault();
    if (!r) return Result<std::unique_ptr<AudioDevice>>::Failure(r.error);
    if (!r.device->Note().empty()) Log::Write(r.device->Note());
    return std::move(r.device);
}

std::shared_ptr<const AudioClip> AudioModule::Clip(const std::string& name) {
    AudioClipResult r = clips_.Get(name);
    // Said once: the cache hands the clip on without the word afterwards.
    if (!r.error.empty()) Log::Write(r.error);
    // May be set even though an error was logged, for a file that decoded only in part.
    return r.clip;
}

void AudioModule::EndFrame() {
    // Without a main camera the listener stays where it was last placed.
    if (Camera* camera = Camera::Main()) {
        const Vector2 p = camera->GetTransform().Position();
        device_->SetListenerPosition(p.x, p.y);
    }
    device_->Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
}

float AudioListener::Volume() {
    return ListenerVolume();
}

void AudioListener::SetVolume(float volume) {
    ListenerVolume() = Unit(volume);
    if (AudioModule* m = AudioModule::Current()) m->Device().SetListenerVolume(HeardVolume());
}

float AudioListener::MasterVolume() {
    return Services::Get<AudioState>().master;
}

void AudioListener::SetMasterVolume(float volume) {
    Services::Get<AudioState>().master = Unit(volume);
    if (AudioModule* m = AudioModule::Current()) m->Device().SetListenerVolume(HeardVolume());
}

float AudioListener::EffectsVolume() {
    return Services::Get<AudioState>().effects;
}

void AudioListener::SetEffectsVolume(float volume) {
    // Nothing is pushed to the device here; each source picks the new value up in its next Sync.
    Services::Get<AudioState>().effects = Unit(volume);
}

}  // namespace platform
