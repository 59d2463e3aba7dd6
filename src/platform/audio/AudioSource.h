#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"

namespace platform {

class AudioVoice;

using AudioClipRef = std::shared_ptr<const AudioClip>;

// A sound source on a scene object: its own clip (played from the start by Play, or on
// activation with playOnAwake), one-shot clips layered over it, volume, pitch and loop. It
// counts as playing while any clip it was asked to play still sounds (in game time), and it
// sounds from its object's position.
class AudioSource : public Component {
  public:
    AudioClipRef clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = false;

    AudioSource();
    ~AudioSource() override;
    static void Describe(ClassBuilder<AudioSource>& d);

    void Play();
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
    void Stop();
    bool IsPlaying() const;
    // The volume scales of the one-shots still sounding, oldest first.
    std::vector<float> OneShotVolumeScales() const;
    void SetVolume(float v);
    void SetPitch(float p);
    // Length of the own clip in seconds (0 without one).
    float ClipLength() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Sync();
    std::unique_ptr<AudioVoice> voice_;
};

template <>
struct FieldTraits<AudioClipRef> {
    static std::string TypeName() { return "audio clip"; }
    static Status Read(const JsonValue& v, AudioClipRef& out);
};

}  // namespace platform
