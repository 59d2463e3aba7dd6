/*
 * Connects a scene component to an AudioVoice on the current module's device. The public fields
 * hold the wanted settings, and Sync copies them and the object's position to the voice before
 * each start and again in LateUpdate. The voice is made in Awake only if a module exists then;
 * without it playback calls do nothing and IsPlaying is false. The end of the file turns a clip
 * name in scene data into a shared clip.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioClipCache.h"
#include "platform/audio/AudioModule.h"
#include "platform/audio/AudioRanges.h"
#include "platform/audio/AudioVoice.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Services.h"
#include "platform/storage/AssetPaths.h"

namespace platform {

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::Describe(ClassBuilder<AudioSource>& d) {
    d.Field("clip", &AudioSource::clip);
    d.Field("volume", &AudioSource::volume, AudioRanges::Volume());
    d.Field("pitch", &AudioSource::pitch, AudioRanges::Pitch());
    d.Field("loop", &AudioSource::loop);
    d.Field("playOnAwake", &AudioSource::playOnAwake);
    d.Operation("Play", &AudioSource::Play);
    d.Operation("Stop", &AudioSource::Stop);
}

void AudioSource::Awake() {
    if (AudioModule* m = AudioModule::Current()) voice_ = std::make_unique<AudioVoice>(m->Device());
}

void AudioSource::OnEnable() {
    // Runs on each enabling, not just the first, and needs Awake to have made the voice.
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Sync() {
    if (!voice_) return;
    // The effects volume applies only while loop is off: volume 0.8 with effects at 0.5 gives 0.4,
    // while a looping source stays at 0.8.
    voice_->SetVolume(loop ? volume : volume * AudioListener::EffectsVolume());
    voice_->SetPitch(pitch);
    voice_->SetLoop(loop);
    const Vector2 p = GetTransform().Position();
    voice_->SetPosition({p.x, p.y});
}

void AudioSource::Play() {
    if (!voice_) return;
    // Settings go over before the start, so the first sound does not wait for LateUpdate to get
    // its volume, pitch and place.
    Sync();
    // The only place the clip field reaches the voice, so assigning another clip changes nothing
    // audible until the next Play.
    voice_->SetClip(clip);
    voice_->Play();
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!voice_ || !oneShot) return;
    Sync();
    voice_->PlayOneShot(oneShot, volumeScale);
}

void AudioSource::Stop() {
    if (voice_) voice_->Stop();
}

bool AudioSource::IsPlaying() const {
    return voice_ && voice_->IsPlaying();
}

std::vector<float> AudioSource::OneShotVolumeScales() const {
    return voice_ ? voice_->OneShotVolumeScales() : std::vector<float>{};
}

void AudioSource::SetVolume(float v) {
    volume = v;
    if (voice_) voice_->SetVolume(v);
}

void AudioSource::SetPitch(float p) {
    pitch = p;
    if (voice_) voice_->SetPitch(p);
}

float AudioSource::ClipLength() const {
    return clip ? static_cast<float>(clip->LengthSeconds()) : 0.0f;
}

void AudioSource::LateUpdate() {
    Sync();
}

// Cleared up front, so a failed read leaves no earlier clip behind. JSON null is a valid way to
// say "no clip" and succeeds.
Status FieldTraits<AudioClipRef>::Read(const JsonValue& v, AudioClipRef& out) {
    out = nullptr;
    if (v.Json().is_null()) return Status::Success();
    if (!v.Json().is_string()) return v.Expected("an audio clip name");
    const std::string name = v.Json().get<std::string>();
    // Without a sound module (tools, small tests) clips still load, cached for this engine.
    struct Fallback {
        std::unique_ptr<AudioClipCache> clips;
    };
    std::unique_ptr<AudioClipCache>& fallback = Services::Get<Fallback>().clips;
    // Made on first need and only without a module; the choice below then reaches the fallback
    // only when it exists.
    if (!AudioModule::Current() && !fallback)
        fallback = std::make_unique<AudioClipCache>(AssetPaths::Resolve("audio"));
    AudioClipResult r = AudioModule::Current()
                            ? AudioClipResult{AudioModule::Current()->Clip(name), ""}
                            : fallback->Get(name);
    // Tests the clip rather than the error, so a partly decoded file is accepted.
    if (!r.clip) return v.Fail("no audio clip \"" + name + "\"");
    out = r.clip;
    return Status::Success();
}

}  // namespace platform
