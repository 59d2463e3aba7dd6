/*
 * Opens the single sound output and steps the voices registered on it. Each open function first
 * checks one shared flag, then builds a backend or goes without, and hands over to Make, whose
 * constructor raises the flag. Volume and position of the listener are stored here and sent to the
 * backend together, so they can also be set on a device that has none.
 */
#include "platform/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioVoice.h"
#include "platform/audio/OpenAlOutput.h"

namespace platform {

namespace {

// OpenAL has one current context per process; a second device would silently take it over.
bool g_deviceOpen = false;

constexpr const char* kAlreadyOpen = "an audio device is already open";

// Infinity becomes 0 as well, and so does -0.016, so a voice's clips are not moved backwards.
double SafeDuration(double seconds) {
    return std::isfinite(seconds) && seconds > 0 ? seconds : 0;
}

}  // namespace

AudioDevice::AudioDevice(Output output, std::unique_ptr<OpenAlOutput> backend,
                         std::string description)
    : output_(output), backend_(std::move(backend)), description_(std::move(description)) {
    // Raised only once a device object exists, so a failed OpenWavRecorder does not block the next
    // attempt.
    g_deviceOpen = true;
}

AudioDevice::~AudioDevice() {
    // Voices should go first; any left over are cut loose instead of dangling.
    for (AudioVoice* voice : voices_) voice->Detach();
    voices_.clear();
    if (backend_ != nullptr) backend_->CloseRecording();
    backend_.reset();
    g_deviceOpen = false;
}

// The constructor is private, which std::make_unique could not reach, hence the plain new.
AudioDeviceResult AudioDevice::Make(Output output, std::unique_ptr<OpenAlOutput> backend,
                                    std::string description) {
    return {std::unique_ptr<AudioDevice>(
                new AudioDevice(output, std::move(backend), std::move(description))),
            {}};
}

AudioDeviceResult AudioDevice::OpenDefault() {
    if (g_deviceOpen) return {nullptr, kAlreadyOpen};
    std::string error;
    auto backend = OpenAlOutput::OpenDefault(error);
    if (backend == nullptr) {
        AudioDeviceResult silent = Make(Output::Silent, nullptr, "no output");
        // The result still carries a device and an empty error, so callers see success and learn
        // the reason from Note().
        silent.device->note_ = error + "; running without sound";
        return silent;
    }
    // Copied out before the call below, because the order in which arguments are evaluated would
    // not protect a read from the moved backend.
    std::string name = backend->DeviceName();
    return Make(Output::Speakers, std::move(backend), std::move(name));
}

AudioDeviceResult AudioDevice::OpenSilent() {
    if (g_deviceOpen) return {nullptr, kAlreadyOpen};
    return Make(Output::Silent, nullptr, "no output");
}

AudioDeviceResult AudioDevice::OpenWavRecorder(const std::filesystem::path& file) {
    if (g_deviceOpen) return {nullptr, kAlreadyOpen};
    std::string error;
    auto backend = OpenAlOutput::OpenWavRecorder(file, error);
    if (backend == nullptr) return {nullptr, error};
    std::string name = backend->DeviceName();
    return Make(Output::WavFile, std::move(backend), std::move(name));
}

void AudioDevice::SetListenerVolume(float volume) {
    // NaN is tested first because std::clamp would hand it straight through.
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
    if (backend_ != nullptr) backend_->SetListener(listenerVolume_, listenerX_, listenerY_);
}

void AudioDevice::SetListenerPosition(float x, float y) {
    // One bad coordinate rejects the pair, so the listener keeps its last complete position.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    listenerX_ = x;
    listenerY_ = y;
    if (backend_ != nullptr) backend_->SetListener(listenerVolume_, listenerX_, listenerY_);
}

void AudioDevice::Advance(double gameSeconds, double realSeconds) {
    // Mix first, then retire finished clips, so the frame's sound includes their last part.
    if (backend_ != nullptr) backend_->Render(SafeDuration(realSeconds));
    const double game = SafeDuration(gameSeconds);
    for (AudioVoice* voice : voices_) voice->Advance(game);
}

std::string AudioDevice::FinishRecording() {
    return backend_ != nullptr ? backend_->CloseRecording() : std::string();
}

// Keeps a bare pointer without owning the voice; the voice takes itself out again in Detach, which
// its destructor calls.
void AudioDevice::Register(AudioVoice* voice) {
    voices_.push_back(voice);
}

void AudioDevice::Unregister(AudioVoice* voice) {
    std::erase(voices_, voice);
}

}  // namespace platform
