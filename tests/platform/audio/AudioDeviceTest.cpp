#include <gtest/gtest.h>

#include <cmath>

#include "TempFolder.h"
#include "WavSamples.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioVoice.h"

namespace platform {
namespace {

constexpr int kRate = 44100;
constexpr double kFrame = 1.0 / 64.0;
// 441 Hz runs a whole number of cycles in every 100 samples, so RMS windows are exact.
constexpr double kHertz = 441.0;
constexpr double kAmplitude = 0.5;

std::shared_ptr<const AudioClip> SineClip(double seconds) {
    const WavSamples sine = WavSamples::Sine(kRate, kHertz, kAmplitude, seconds);
    return AudioClip::FromSamples("sine", kRate, 1, sine.ToPcm16()).clip;
}

// Plays `clip` once on a recording device and returns what was recorded over `seconds`.
WavSamples Record(const std::shared_ptr<const AudioClip>& clip, float listenerVolume,
                  float voiceVolume, float pitch, double seconds) {
    TempFolder folder;
    const auto file = folder.Path() / "out.wav";
    {
        AudioDeviceResult opened = AudioDevice::OpenWavRecorder(file);
        if (!opened) {
            ADD_FAILURE() << opened.error;
            return {};
        }
        AudioDevice& device = *opened.device;
        device.SetListenerVolume(listenerVolume);
        AudioVoice voice(device);
        voice.SetVolume(voiceVolume);
        voice.SetPitch(pitch);
        voice.PlayOneShot(clip);
        for (double t = 0; t < seconds; t += kFrame) device.Advance(kFrame, kFrame);
        EXPECT_EQ(device.FinishRecording(), "");
    }
    return WavSamples::Read(file);
}

std::size_t FrameAt(double seconds) {
    return static_cast<std::size_t>(seconds * kRate);
}

// RMS of one channel over frames [first, last).
double ChannelRms(const WavSamples& wav, int channel, std::size_t first, std::size_t last) {
    double sum = 0;
    for (std::size_t f = first; f < last; ++f) {
        const double v = wav.samples[f * wav.channels + channel];
        sum += v * v;
    }
    return std::sqrt(sum / static_cast<double>(last - first));
}

TEST(AudioDeviceTest, ListenerVolumeScalesTheRecordedMix) {
    const auto clip = SineClip(0.5);
    const WavSamples full = Record(clip, 1.0f, 1.0f, 1.0f, 0.5);
    ASSERT_EQ(full.channels, 2);
    ASSERT_EQ(full.Frames(), FrameAt(0.5));
    // Skip the first 0.1 s, where OpenAL ramps gains in.
    const std::size_t from = FrameAt(0.1), to = FrameAt(0.45);
    const double fullRms = full.Rms(from, to);

    // A source straight ahead sounds equally in both channels, and OpenAL's pan law loses
    // less than 3 dB of the clip's power.
    const double clipRms = kAmplitude / std::sqrt(2.0);
    EXPECT_NEAR(ChannelRms(full, 0, from, to), ChannelRms(full, 1, from, to), 1e-4);
    EXPECT_GT(fullRms, clipRms / std::sqrt(2.0));
    EXPECT_LE(fullRms, clipRms * 1.001);

    for (const float volume : {0.5f, 0.25f, 0.0f}) {
        const WavSamples scaled = Record(clip, volume, 1.0f, 1.0f, 0.5);
        EXPECT_NEAR(scaled.Rms(from, to), fullRms * volume, fullRms * 0.005)
            << "listener volume " << volume;
    }
}

TEST(AudioDeviceTest, VoiceVolumeScalesTheRecordedMix) {
    const auto clip = SineClip(0.5);
    const WavSamples full = Record(clip, 1.0f, 1.0f, 1.0f, 0.5);
    const WavSamples quarter = Record(clip, 1.0f, 0.25f, 1.0f, 0.5);
    const std::size_t from = FrameAt(0.1), to = FrameAt(0.45);
    EXPECT_NEAR(quarter.Rms(from, to) / full.Rms(from, to), 0.25, 0.005);
}

TEST(AudioDeviceTest, HigherPitchEndsTheRecordedSoundSooner) {
    // At pitch 2 a half-second clip sounds for a quarter second.
    const WavSamples out = Record(SineClip(0.5), 1.0f, 1.0f, 2.0f, 0.5);
    EXPECT_GT(out.Rms(FrameAt(0.05), FrameAt(0.24)), 0.25);
    EXPECT_LT(out.Rms(FrameAt(0.26), FrameAt(0.5)), 0.001);
}

TEST(AudioDeviceTest, RecordingLengthFollowsTheFramesExactly) {
    TempFolder folder;
    const auto file = folder.Path() / "out.wav";
    {
        AudioDeviceResult opened = AudioDevice::OpenWavRecorder(file);
        ASSERT_TRUE(opened) << opened.error;
        // 1/60 s is 735 samples exactly, but not in binary: the fractions must not drift.
        for (int i = 0; i < 600; ++i) opened.device->Advance(1.0 / 60.0, 1.0 / 60.0);
        // Paused frames still pass real time.
        for (int i = 0; i < 60; ++i) opened.device->Advance(0.0, 1.0 / 60.0);
    }
    EXPECT_EQ(WavSamples::Read(file).Frames(), 11u * kRate);
}

TEST(AudioDeviceTest, RecordingToAnUnwritablePlaceFailsWithAMessage) {
    TempFolder folder;
    const AudioDeviceResult opened =
        AudioDevice::OpenWavRecorder(folder.Path() / "no-such-folder" / "out.wav");
    EXPECT_FALSE(opened);
    EXPECT_NE(opened.error.find("no-such-folder"), std::string::npos) << opened.error;
    // The failed attempt must not count as the process's open device.
    EXPECT_TRUE(AudioDevice::OpenSilent());
}

TEST(AudioDeviceTest, OnlyOneDeviceAtATime) {
    AudioDeviceResult first = AudioDevice::OpenSilent();
    ASSERT_TRUE(first);
    EXPECT_FALSE(AudioDevice::OpenSilent());
    EXPECT_FALSE(AudioDevice::OpenDefault());
    first.device.reset();
    EXPECT_TRUE(AudioDevice::OpenSilent());
}

TEST(AudioDeviceTest, DefaultDeviceAlwaysOpensWithSoundOrWithoutIt) {
    AudioDeviceResult opened = AudioDevice::OpenDefault();
    ASSERT_TRUE(opened) << opened.error;
    const bool silent = opened.device->GetOutput() == AudioDevice::Output::Silent;
    EXPECT_EQ(silent, !opened.device->Note().empty()) << opened.device->Note();
}

}  // namespace
}  // namespace platform
