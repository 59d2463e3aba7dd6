#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace platform {

class AudioClip;
class AudioDevice;

// One logical sound source in the world, as a game object's audio source sees it: a clip
// with volume, pitch, loop and a position, which can play that clip and layer one-shot
// plays of any clip over it.
//
// Rules:
// - Play() starts the voice's own clip from its start, replacing what an earlier Play()
//   started; one-shots keep sounding. PlayOneShot() layers a clip over everything.
// - IsPlaying() is true while any clip the voice was asked to play still sounds. A clip
//   sounds for its length divided by the pitch, in game seconds given to AudioDevice::Advance;
//   a looping Play() sounds until Stop() or the next Play().
// - Volume, pitch and position act on everything the voice plays, at once (a one-shot plays
//   at volume × its volume scale).
// - At most kMaxLayers clips sound at once; a further one-shot cuts the oldest one-shot.
//
// Volume is a gain in [0, 1]; pitch a speed factor in [kMinPitch, kMaxPitch]; values beyond
// are clamped, NaN is ignored. Positions are world units on the plane.
class AudioVoice {
  public:
    static constexpr std::size_t kMaxLayers = 16;
    static constexpr float kMinPitch = 0.01f;
    static constexpr float kMaxPitch = 8.0f;

    struct Point {
        float x = 0.0f;
        float y = 0.0f;
    };

    explicit AudioVoice(AudioDevice& device);
    ~AudioVoice();
    AudioVoice(const AudioVoice&) = delete;
    AudioVoice& operator=(const AudioVoice&) = delete;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }

    void SetVolume(float volume);
    float Volume() const { return volume_; }
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    // Takes effect on a clip already started by Play() too.
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    void SetPosition(Point position);
    Point Position() const { return position_; }

    // Without a clip, Play() only ends what an earlier Play() started.
    void Play();
    // A null clip plays nothing. volumeScale is clamped to [0, 1].
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.0f);
    // Ends everything the voice plays, one-shots included.
    void Stop();
    bool IsPlaying() const { return !layers_.empty(); }
    // How many clips sound now (for the debug overlay and tests).
    std::size_t SoundingCount() const { return layers_.size(); }
    // The volume scales of the one-shots sounding now, oldest first.
    std::vector<float> OneShotVolumeScales() const;

  private:
    friend class AudioDevice;

    struct Layer {
        std::shared_ptr<const AudioClip> clip;
        double position = 0.0;  // seconds into the clip at pitch 1
        float volumeScale = 1.0f;
        bool main = false;  // started by Play(), not a one-shot
        std::uint32_t source = 0;
    };

    void Start(Layer layer);
    void End(std::size_t index);
    void PushToSources();
    void Advance(double gameSeconds);
    void Detach();

    AudioDevice* device_;
    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    Point position_;
    std::vector<Layer> layers_;        // oldest first
    std::vector<std::uint32_t> idle_;  // OpenAL sources owned but not playing: the pool
};

}  // namespace platform
