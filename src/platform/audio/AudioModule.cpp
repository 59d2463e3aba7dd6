#include "platform/audio/AudioModule.h"

#include <cmath>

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
};
AudioModule*& CurrentModule() {
    return Services::Get<AudioState>().module;
}
float& ListenerVolume() {
    return Services::Get<AudioState>().volume;
}
}  // namespace

AudioModule::AudioModule(std::unique_ptr<AudioDevice> device)
    : device_(std::move(device)), clips_(AssetPaths::Resolve("audio")) {
    device_->SetListenerVolume(ListenerVolume());
    CurrentModule() = this;
}

AudioModule::~AudioModule() {
    if (CurrentModule() == this) CurrentModule() = nullptr;
    if (std::string error = device_->FinishRecording(); !error.empty()) Log::Write(error);
}

AudioModule* AudioModule::Current() {
    return CurrentModule();
}

Result<std::unique_ptr<AudioDevice>> AudioModule::OpenDevice(const std::string& wavFile,
                                                             bool silent) {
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
    return r.clip;
}

void AudioModule::EndFrame() {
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
    ListenerVolume() = std::isnan(volume) ? 0.0f : std::fmin(1.0f, std::fmax(0.0f, volume));
    if (AudioModule* m = AudioModule::Current()) m->Device().SetListenerVolume(ListenerVolume());
}

}  // namespace platform
