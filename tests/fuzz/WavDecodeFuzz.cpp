// Feeds arbitrary bytes to the sound clip loader as a clip file. It either refuses the file with a
// message naming the clip, or gives a clip that plays: one or two channels, a positive rate and
// at least one whole frame.
#include <cmath>
#include <cstdint>
#include <span>

#include "FuzzFolder.h"
#include "platform/audio/AudioClip.h"

namespace {

using fuzzkit::Require;

fuzzkit::FuzzFolder& Folder() {
    static fuzzkit::FuzzFolder folder("wav");
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Folder().Write("clip.wav", std::span<const std::uint8_t>(data, size));
    const auto result = platform::AudioClip::Load(Folder().Path(), "clip");
    if (!result) {
        Require(result.error.rfind("audio clip 'clip'", 0) == 0);
        return 0;
    }
    const platform::AudioClip& clip = *result.clip;
    Require(clip.Channels() >= 1 && clip.Channels() <= 2);
    Require(clip.SampleRate() > 0 && clip.FrameCount() > 0);
    Require(clip.Samples().size() == clip.FrameCount() * static_cast<std::size_t>(clip.Channels()));
    Require(std::isfinite(clip.LengthSeconds()) && clip.LengthSeconds() > 0);
    return 0;
}
