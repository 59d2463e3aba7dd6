#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "TempFolder.h"
#include "WavSamples.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioClipCache.h"
#include "platform/storage/AssetPaths.h"

namespace platform {
namespace {

TEST(AudioClipTest, LoadsLengthAndSamplesOfAWavFile) {
    TempFolder folder;
    const WavSamples sine = WavSamples::Sine(22050, 441.0, 0.5, 0.3);
    sine.Write(folder.Path() / "tone.wav");

    const AudioClipResult loaded = AudioClip::Load(folder.Path(), "tone");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->Name(), "tone");
    EXPECT_EQ(loaded.clip->SampleRate(), 22050);
    EXPECT_EQ(loaded.clip->Channels(), 1);
    EXPECT_DOUBLE_EQ(loaded.clip->LengthSeconds(), 6615.0 / 22050.0);
    EXPECT_EQ(loaded.clip->Samples(), sine.ToPcm16());
}

// A file cut short plays what decoded, and says once that it was cut.
TEST(AudioClipTest, ACutShortFilePlaysWhatDecodedAndSaysSo) {
    TempFolder folder;
    WavSamples::Sine(22050, 441.0, 0.5, 0.3).Write(folder.Path() / "whole.wav");
    std::ifstream in(folder.Path() / "whole.wav", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ofstream(folder.Path() / "cut.wav", std::ios::binary) << bytes.substr(0, 44 + 2000);

    const AudioClipResult loaded = AudioClip::Load(folder.Path(), "cut");
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->Samples().size(), 1000u);
    EXPECT_NE(loaded.error.find("audio clip 'cut'"), std::string::npos) << loaded.error;
    EXPECT_NE(loaded.error.find("truncated"), std::string::npos) << loaded.error;
    EXPECT_TRUE(AudioClip::Load(folder.Path(), "whole").error.empty());
}

// Bad names and bad files: a clear message naming the clip, never a crash or a clip.
struct BadClipCase {
    const char* name;
    const char* fileName;  // written into the folder before loading, if set
    const char* fileContent;
    const char* clipName;     // what is asked for
    const char* messagePart;  // the message must contain this
};

class BadClipTest : public ::testing::TestWithParam<BadClipCase> {};

TEST_P(BadClipTest, IsRefusedWithAMessage) {
    const BadClipCase& row = GetParam();
    TempFolder folder;
    if (row.fileName != nullptr) std::ofstream(folder.Path() / row.fileName) << row.fileContent;

    const AudioClipResult loaded = AudioClip::Load(folder.Path(), row.clipName);
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find(row.messagePart), std::string::npos) << loaded.error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BadClipTest,
    ::testing::Values(
        // No such file: the message names the clip and the path.
        BadClipCase{"Missing", nullptr, "", "growl", "audio clip 'growl' ("},
        BadClipCase{"MissingSaysSo", nullptr, "", "growl", "growl.wav): no such file"},
        // Not a sound at all.
        BadClipCase{"Garbage", "noise.wav", "this is not a wav file", "noise",
                    "audio clip 'noise'"},
        // A header and nothing after it.
        BadClipCase{"Truncated", "short.wav", "RIFF\x24\0\0\0WAVEfmt ", "short",
                    "audio clip 'short'"},
        // Names that would leave the audio folder.
        BadClipCase{"ParentFolder", nullptr, "", "../secret", "is not a bare clip name"},
        BadClipCase{"AbsolutePath", nullptr, "", "/etc/passwd", "is not a bare clip name"},
        BadClipCase{"DotDot", nullptr, "", "..", "is not a bare clip name"},
        BadClipCase{"Empty", nullptr, "", "", "is not a bare clip name"}),
    [](const auto& info) { return std::string(info.param.name); });

// A sound of another format that the decoding library knows, in a file named as a clip.
TEST(AudioClipTest, RefusesASoundThatIsNotAWavFile) {
    TempFolder folder;
    // An AU file: big-endian header (magic, data offset, data size, 16-bit PCM, 8000 Hz, mono),
    // then two samples.
    const std::string au(
        "\x2e\x73\x6e\x64\0\0\0\x18\0\0\0\x04\0\0\0\x03"
        "\0\0\x1f\x40\0\0\0\x01\x10\x00\x20\x00",
        28);
    std::ofstream(folder.Path() / "beep.wav", std::ios::binary) << au;

    const AudioClipResult loaded = AudioClip::Load(folder.Path(), "beep");
    EXPECT_FALSE(loaded);
    EXPECT_NE(loaded.error.find("beep.wav): not a WAV file"), std::string::npos) << loaded.error;
}

TEST(AudioClipTest, FromSamplesRefusesMalformedData) {
    EXPECT_FALSE(AudioClip::FromSamples("x", 0, 1, {0, 0}));
    EXPECT_FALSE(AudioClip::FromSamples("x", 44100, 3, {0, 0, 0}));
    EXPECT_FALSE(AudioClip::FromSamples("x", 44100, 2, {0, 0, 0}));
    EXPECT_TRUE(AudioClip::FromSamples("x", 44100, 2, {0, 0, 0, 0}));
}

TEST(AudioClipCacheTest, DecodesOnceAndRetriesFailures) {
    TempFolder folder;
    AudioClipCache cache(folder.Path());
    EXPECT_FALSE(cache.Get("tone"));

    WavSamples::Sine(44100, 441.0, 0.5, 0.1).Write(folder.Path() / "tone.wav");
    const AudioClipResult first = cache.Get("tone");
    ASSERT_TRUE(first) << "a file that appeared since the failure loads: " << first.error;
    std::filesystem::remove(folder.Path() / "tone.wav");
    const AudioClipResult second = cache.Get("tone");
    EXPECT_EQ(second.clip, first.clip) << "served from the cache, not the disk";
}

// The synthesised clips the game ships: each must load as 44.1 kHz mono of about the
// intended length.
struct ShippedClip {
    const char* name;
    double seconds;
};

class ShippedClipTest : public ::testing::TestWithParam<ShippedClip> {};

TEST_P(ShippedClipTest, LoadsAsMonoAtTheGamesRate) {
    AudioClipCache cache(std::filesystem::path(platform::AssetPaths::Resolve("audio")));
    const AudioClipResult loaded = cache.Get(GetParam().name);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.clip->SampleRate(), 44100);
    EXPECT_EQ(loaded.clip->Channels(), 1);
    EXPECT_NEAR(loaded.clip->LengthSeconds(), GetParam().seconds, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Assets, ShippedClipTest,
    ::testing::Values(
        ShippedClip{"footstep", 0.15}, ShippedClip{"splash", 0.35}, ShippedClip{"clap", 0.25},
        ShippedClip{"hiss", 0.8}, ShippedClip{"grumble", 0.7}, ShippedClip{"bite", 0.2},
        ShippedClip{"eat", 0.8}, ShippedClip{"heartbeat", 0.6}, ShippedClip{"explosion", 1.5},
        ShippedClip{"saw", 1.0}, ShippedClip{"blood", 0.5}, ShippedClip{"gong", 3.0},
        ShippedClip{"wind_loop", 4.0}, ShippedClip{"chain_rattle", 0.8},
        ShippedClip{"exit_chime", 1.5}, ShippedClip{"gate_open", 1.0},
        ShippedClip{"gate_shut", 0.8}, ShippedClip{"switch_click", 0.1}, ShippedClip{"drips", 3.0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
