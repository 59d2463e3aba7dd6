/*
 * Tracks what one source is playing as a list of layers, and mirrors them to OpenAL sources when
 * the device has a backend. Play and PlayOneShot add layers through Start; End removes them,
 * whether on Stop, on replacement or when Advance finds a clip finished. Playing state and timing
 * come from the layers alone, so they hold without a backend too. Setters store the clamped value
 * and push it to the sources already in use.
 */
#include "platform/audio/AudioVoice.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/OpenAlOutput.h"

namespace platform {

AudioVoice::AudioVoice(AudioDevice& device) : device_(&device) {
    device.Register(this);
}

AudioVoice::~AudioVoice() {
    Detach();
}

void AudioVoice::Detach() {
    if (device_ == nullptr) return;
    // Must come before the loop below: stopping moves the sources in use into idle_, from where
    // they are deleted. The device pointer is dropped last because each earlier step needs it.
    Stop();
    if (OpenAlOutput* out = device_->Backend()) {
        for (std::uint32_t source : idle_) out->DeleteSource(source);
    }
    idle_.clear();
    device_->Unregister(this);
    device_ = nullptr;
}

void AudioVoice::SetVolume(float volume) {
    if (std::isnan(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    PushToSources();
}

void AudioVoice::SetPitch(float pitch) {
    if (std::isnan(pitch)) return;
    pitch_ = std::clamp(pitch, kMinPitch, kMaxPitch);
    PushToSources();
}

void AudioVoice::SetLoop(bool loop) {
    // Switching loop off lets the current pass play out, since Advance wraps the position and the
    // layer then ends on reaching the clip's length.
    loop_ = loop;
    PushToSources();
}

void AudioVoice::SetPosition(Point position) {
    if (!std::isfinite(position.x) || !std::isfinite(position.y)) return;
    position_ = position;
    PushToSources();
}

void AudioVoice::Play() {
    // At most one main layer exists, because this loop removes the old one before another is
    // started, so the search can stop at the first match.
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        if (layers_[i].main) {
            End(i);
            break;
        }
    }
    if (clip_ == nullptr) return;
    Start({clip_, 0.0, 1.0f, true, 0});
}

void AudioVoice::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (clip == nullptr) return;
    const float scale = std::isnan(volumeScale) ? 0.0f : std::clamp(volumeScale, 0.0f, 1.0f);
    // With 16 layers and at most one of them main, a one-shot is always found. The main clip is
    // never the one cut.
    if (layers_.size() >= kMaxLayers) {
        const auto oldest =
            std::find_if(layers_.begin(), layers_.end(), [](const Layer& l) { return !l.main; });
        End(static_cast<std::size_t>(oldest - layers_.begin()));
    }
    Start({std::move(clip), 0.0, scale, false, 0});
}

std::vector<float> AudioVoice::OneShotVolumeScales() const {
    std::vector<float> scales;
    for (const Layer& layer : layers_) {
        if (!layer.main) scales.push_back(layer.volumeScale);
    }
    return scales;
}

void AudioVoice::Stop() {
    while (!layers_.empty()) End(layers_.size() - 1);
}

void AudioVoice::Start(Layer layer) {
    // An empty clip has nothing to sound, and without a device no clock would end it: neither
    // may count as playing.
    if (device_ == nullptr || layer.clip->FrameCount() == 0) return;
    OpenAlOutput* out = device_ != nullptr ? device_->Backend() : nullptr;
    if (out != nullptr) {
        // Reusing a stopped source from the pool avoids creating one for each sound.
        if (!idle_.empty()) {
            layer.source = idle_.back();
            idle_.pop_back();
        } else {
            // With no source to spare the clip still plays, unheard, so timing stays the same.
            layer.source = out->CreateSource();
        }
        // One-shots never loop, even on a looping voice; otherwise they would not end by
        // themselves.
        const bool loop = layer.main && loop_;
        out->Start(layer.source, layer.clip,
                   {volume_ * layer.volumeScale, pitch_, loop, position_.x, position_.y},
                   layer.position);
    }
    layers_.push_back(std::move(layer));
}

void AudioVoice::End(std::size_t index) {
    Layer& layer = layers_[index];
    if (layer.source != 0) {
        if (OpenAlOutput* out = device_ != nullptr ? device_->Backend() : nullptr) {
            out->Stop(layer.source);
            idle_.push_back(layer.source);
        }
    }
    // Erasing in place keeps the layers oldest first, which PlayOneShot and OneShotVolumeScales
    // rely on. The layer reference must not be used after this.
    layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(index));
}

void AudioVoice::PushToSources() {
    OpenAlOutput* out = device_ != nullptr ? device_->Backend() : nullptr;
    if (out == nullptr) return;
    for (const Layer& layer : layers_) {
        out->Update(layer.source, {volume_ * layer.volumeScale, pitch_, layer.main && loop_,
                                   position_.x, position_.y});
    }
}

void AudioVoice::Advance(double gameSeconds) {
    // Half a game second at pitch 2 moves each clip on by 1.0 second; a paused game passes 0 and
    // nothing moves.
    const double step = gameSeconds * pitch_;
    // Counts down because End erases the current layer, which shifts only the later ones, already
    // handled.
    for (std::size_t i = layers_.size(); i-- > 0;) {
        Layer& layer = layers_[i];
        const double length = layer.clip->LengthSeconds();
        layer.position += step;
        if (layer.main && loop_) {
            // Keeps the overshoot: a 2 second clip at 1.8 moved by 0.5 lands at 0.3. The length is
            // not 0, as Start turns empty clips away.
            layer.position = std::fmod(layer.position, length);
        } else if (layer.position >= length) {
            End(i);
        }
    }
}

}  // namespace platform
