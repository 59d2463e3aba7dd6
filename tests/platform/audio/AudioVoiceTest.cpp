#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"

namespace platform {
namespace {

// A frame of 1/64 s is exact in binary, so clip ends can be tested on the very frame.
constexpr double kFrame = 1.0 / 64.0;
constexpr int kRate = 44100;

std::shared_ptr<const AudioClip> SilentClip(double seconds) {
    const auto frames = static_cast<std::size_t>(seconds * kRate);
    return AudioClip::FromSamples("test", kRate, 1, std::vector<std::int16_t>(frames)).clip;
}

class AudioVoiceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        AudioDeviceResult opened = AudioDevice::OpenSilent();
        ASSERT_TRUE(opened) << opened.error;
        device = std::move(opened.device);
        voice = std::make_unique<AudioVoice>(*device);
    }
    void TearDown() override { voice.reset(); }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) device->Advance(kFrame, kFrame);
    }

    std::unique_ptr<AudioDevice> device;
    std::unique_ptr<AudioVoice> voice;
};

// The playing state over time: each row drives one voice and checks it on both sides of
// the moment its last clip ends (frames of 1/64 s; half a second is 32 frames).
struct PlayingCase {
    const char* name;
    std::function<void(AudioVoice&, std::function<void(int)>)> drive;
    int framesStillPlaying;  // IsPlaying is true after this many frames...
};

class PlayingStateTest : public AudioVoiceTest,
                         public ::testing::WithParamInterface<PlayingCase> {};

TEST_P(PlayingStateTest, EndsOnTheFrameTheLastClipRunsOut) {
    const PlayingCase& row = GetParam();
    int elapsed = 0;
    row.drive(*voice, [&](int frames) {
        Frames(frames);
        elapsed += frames;
    });
    const int remaining = row.framesStillPlaying - elapsed;
    ASSERT_GE(remaining, 0);
    Frames(remaining);
    EXPECT_TRUE(voice->IsPlaying()) << "one frame before the end";
    Frames(1);
    EXPECT_FALSE(voice->IsPlaying()) << "at the end";
}

const auto kHalfSecond = SilentClip(0.5);
const auto kQuarterSecond = SilentClip(0.25);

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayingStateTest,
    ::testing::Values(
        // Play of a half-second clip: 32 frames.
        PlayingCase{"Play",
                    [](AudioVoice& v, auto) {
                        v.SetClip(kHalfSecond);
                        v.Play();
                    },
                    31},
        // A one-shot alone behaves like Play.
        PlayingCase{"OneShot", [](AudioVoice& v, auto) { v.PlayOneShot(kHalfSecond); }, 31},
        // Pitch 2 halves the time, pitch 0.5 doubles it.
        PlayingCase{"PitchTwo",
                    [](AudioVoice& v, auto) {
                        v.SetPitch(2.0f);
                        v.PlayOneShot(kHalfSecond);
                    },
                    15},
        PlayingCase{"PitchHalf",
                    [](AudioVoice& v, auto) {
                        v.SetPitch(0.5f);
                        v.SetClip(kHalfSecond);
                        v.Play();
                    },
                    63},
        // A pitch change mid-clip speeds up only what is left: 16 frames at 1, then the
        // remaining quarter second at pitch 2 takes 8 frames.
        PlayingCase{"PitchChangedMidway",
                    [](AudioVoice& v, auto frames) {
                        v.PlayOneShot(kHalfSecond);
                        frames(16);
                        v.SetPitch(2.0f);
                    },
                    23},
        // A short one-shot over a longer Play: the voice plays until the longer one ends.
        PlayingCase{"OneShotOverPlay",
                    [](AudioVoice& v, auto) {
                        v.SetClip(kHalfSecond);
                        v.Play();
                        v.PlayOneShot(kQuarterSecond);
                    },
                    31},
        // A one-shot started late outlasts the Play under it: 24 + 16 frames.
        PlayingCase{"LateOneShotOutlastsPlay",
                    [](AudioVoice& v, auto frames) {
                        v.SetClip(kHalfSecond);
                        v.Play();
                        frames(24);
                        v.PlayOneShot(kQuarterSecond);
                    },
                    39},
        // Play again restarts the clip from its start: 16 + 32 frames.
        PlayingCase{"PlayRestarts",
                    [](AudioVoice& v, auto frames) {
                        v.SetClip(kHalfSecond);
                        v.Play();
                        frames(16);
                        v.Play();
                    },
                    47},
        // Switching a looping Play to one-shot mode lets it end where the clip ends: the
        // loop wrapped once at 32 frames, the second pass ends at 64.
        PlayingCase{"LoopSwitchedOff",
                    [](AudioVoice& v, auto frames) {
                        v.SetClip(kHalfSecond);
                        v.SetLoop(true);
                        v.Play();
                        frames(40);
                        v.SetLoop(false);
                    },
                    63}),
    [](const ::testing::TestParamInfo<PlayingCase>& info) { return std::string(info.param.name); });

TEST_F(AudioVoiceTest, PausedFramesKeepClipsSounding) {
    voice->PlayOneShot(kHalfSecond);
    Frames(16);
    for (int i = 0; i < 100; ++i) device->Advance(0.0, kFrame);
    Frames(15);
    EXPECT_TRUE(voice->IsPlaying());
    Frames(1);
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioVoiceTest, OneShotsLayerAndStopEndsThemAll) {
    voice->SetClip(kHalfSecond);
    voice->SetLoop(true);
    voice->Play();
    voice->PlayOneShot(kQuarterSecond);
    voice->PlayOneShot(kQuarterSecond, 0.5f);
    EXPECT_EQ(voice->SoundingCount(), 3u);
    Frames(16);
    EXPECT_EQ(voice->SoundingCount(), 1u) << "the one-shots ended, the loop goes on";
    Frames(1000);
    EXPECT_TRUE(voice->IsPlaying());
    voice->PlayOneShot(kQuarterSecond);
    voice->Stop();
    EXPECT_FALSE(voice->IsPlaying());
    EXPECT_EQ(voice->SoundingCount(), 0u);
}

TEST_F(AudioVoiceTest, PlayReplacesOnlyThePreviousPlay) {
    voice->SetClip(kHalfSecond);
    voice->Play();
    voice->PlayOneShot(kHalfSecond);
    voice->Play();
    EXPECT_EQ(voice->SoundingCount(), 2u);
    voice->SetClip(nullptr);
    voice->Play();
    EXPECT_EQ(voice->SoundingCount(), 1u) << "Play without a clip ends the earlier Play";
}

TEST_F(AudioVoiceTest, OneShotsBeyondTheLayerLimitCutTheOldest) {
    voice->SetClip(SilentClip(10.0));
    voice->Play();
    voice->PlayOneShot(kQuarterSecond);
    Frames(8);
    for (std::size_t i = 0; i < AudioVoice::kMaxLayers; ++i) voice->PlayOneShot(kHalfSecond);
    EXPECT_EQ(voice->SoundingCount(), AudioVoice::kMaxLayers);
    // Had the Play been cut instead of the oldest one-shot, nothing would sound after the
    // one-shots end.
    Frames(32);
    EXPECT_EQ(voice->SoundingCount(), 1u);
}

TEST_F(AudioVoiceTest, NothingToPlayIsNotPlaying) {
    voice->Play();
    voice->PlayOneShot(nullptr);
    voice->PlayOneShot(SilentClip(0.0));
    voice->SetClip(SilentClip(0.0));
    voice->SetLoop(true);
    voice->Play();
    EXPECT_FALSE(voice->IsPlaying());
}

TEST_F(AudioVoiceTest, VoiceOutlivingItsDeviceFallsSilent) {
    voice->PlayOneShot(kHalfSecond);
    device.reset();
    EXPECT_FALSE(voice->IsPlaying());
    voice->PlayOneShot(kHalfSecond);
    EXPECT_FALSE(voice->IsPlaying()) << "without a clock a clip would never end";
    voice->SetVolume(0.5f);
    voice->Stop();
}

}  // namespace
}  // namespace platform
