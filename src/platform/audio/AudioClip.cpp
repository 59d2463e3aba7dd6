/*
 * Makes audio clips of 16-bit samples, either from samples in memory or from a WAV file decoded by
 * libsndfile. Loading checks the name, the file and its header before the decoder opens it, then
 * passes the decoded samples through the same checks as samples from memory. Failures come back as
 * text in the result, with the clip name and, once the path is known, the path too.
 */
#include "platform/audio/AudioClip.h"

#include <sndfile.h>

#include <array>
#include <cstring>
#include <fstream>
#include <limits>

namespace platform {

namespace {

// Only a whole name of "." or ".." is refused, so "step..2" passes. A NUL character would end the
// path early when it is handed on as a C string, and another file would be opened.
bool IsBareName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of("/\\") == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

// A RIFF (or big-endian RIFX, or 64-bit RF64) container of WAVE data. libsndfile would decode
// any format it knows, MP3 and FLAC among them; clips are WAV files, and nothing else in one
// reaches those decoders.
bool IsWaveFile(const std::filesystem::path& path) {
    // Bytes 0 to 3 hold the container tag, 4 to 7 a size that is not looked at, and 8 to 11 the
    // form "WAVE". A file under 12 bytes fails the read and is no WAV file.
    std::array<char, 12> head{};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(head.data(), head.size())) return false;
    const bool riff = std::memcmp(head.data(), "RIFF", 4) == 0 ||
                      std::memcmp(head.data(), "RIFX", 4) == 0 ||
                      std::memcmp(head.data(), "RF64", 4) == 0;
    return riff && std::memcmp(head.data() + 8, "WAVE", 4) == 0;
}

}  // namespace

// Checks nothing itself; FromSamples does so before it constructs a clip.
AudioClip::AudioClip(std::string name, int sampleRate, int channels,
                     std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      sampleRate_(sampleRate),
      channels_(channels),
      samples_(std::move(samples)) {}

double AudioClip::LengthSeconds() const {
    // The rate is above 0 by the check in FromSamples. The casts keep the fraction: 22050 frames
    // at 44100 Hz are 0.5 s.
    return static_cast<double>(FrameCount()) / static_cast<double>(sampleRate_);
}

AudioClipResult AudioClip::FromSamples(std::string name, int sampleRate, int channels,
                                       std::vector<std::int16_t> samples) {
    if (sampleRate <= 0) {
        return {nullptr, "audio clip '" + name + "': sample rate " + std::to_string(sampleRate) +
                             " is not positive"};
    }
    if (channels < 1 || channels > static_cast<int>(kMaxChannels)) {
        return {nullptr, "audio clip '" + name + "': " + std::to_string(channels) +
                             " channels (1 or 2 supported)"};
    }
    // The channel check has to come first, as 0 channels would make this a division by zero. Five
    // samples in 2 channels leave one over and are refused; an empty list passes.
    if (samples.size() % static_cast<std::size_t>(channels) != 0) {
        return {nullptr, "audio clip '" + name + "': " + std::to_string(samples.size()) +
                             " samples are not a whole number of " + std::to_string(channels) +
                             "-channel frames"};
    }
    return {std::shared_ptr<const AudioClip>(
                new AudioClip(std::move(name), sampleRate, channels, std::move(samples))),
            {}};
}

AudioClipResult AudioClip::Load(const std::filesystem::path& folder, std::string_view name) {
    if (!IsBareName(name)) {
        return {nullptr, "audio clip name '" + std::string(name) + "' is not a bare clip name"};
    }
    const std::filesystem::path path = folder / (std::string(name) + ".wav");
    const std::string where = "audio clip '" + std::string(name) + "' (" + path.string() + ")";
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // file.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        return {nullptr, where + ": no such file"};
    }
    if (!IsWaveFile(path)) return {nullptr, where + ": not a WAV file"};
    // libsndfile expects the info zeroed before a file is opened for reading.
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr) {
        return {nullptr, where + ": " + sf_strerror(nullptr)};
    }
    // libsndfile plays a WAV cut short as a shorter sound; its log tells the data chunk's own
    // length ("data : 22050 (should be 2956)").
    char log[2048] = {};
    sf_command(file, SFC_GET_LOG_INFO, log, sizeof log);
    const std::string_view logText(log);
    // Only the data line is searched, since "should be" may also stand in other lines of the log.
    // The frame count check further down would not notice such a file, because info.frames already
    // is the shortened count.
    const std::size_t dataLine = logText.find("\ndata :");
    const bool cutShort =
        dataLine != std::string_view::npos &&
        logText.substr(dataLine, logText.find('\n', dataLine + 1) - dataLine).find("should be") !=
            std::string_view::npos;
    AudioClipResult result;
    // The channel count is checked first because the next condition divides by it. That division
    // keeps frames times channels from overflowing when the buffer is sized.
    if (info.channels < 1 || info.channels > static_cast<int>(kMaxChannels)) {
        result.error =
            where + ": " + std::to_string(info.channels) + " channels (1 or 2 supported)";
    } else if (info.frames <= 0 ||
               info.frames > std::numeric_limits<sf_count_t>::max() / info.channels) {
        result.error = where + ": holds no samples";
    } else {
        std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames * info.channels));
        // This call counts frames, not samples: 1000 stereo frames fill 2000 entries of the
        // buffer.
        const sf_count_t read = sf_readf_short(file, samples.data(), info.frames);
        if (read != info.frames) {
            result.error = where + ": truncated (" + std::to_string(read) + " of " +
                           std::to_string(info.frames) + " frames decoded)";
        } else {
            // The sample rate has not been looked at yet; FromSamples checks it, and its message
            // gets the path put in front.
            result =
                FromSamples(std::string(name), info.samplerate, info.channels, std::move(samples));
            if (!result)
                result.error = where + ": " + result.error;
            else if (cutShort)
                result.error = where + ": truncated (" + std::to_string(info.frames) +
                               " frames decoded, the rest is missing)";
        }
    }
    // The branches above set the result instead of returning, so that they all reach this call and
    // the file is closed.
    sf_close(file);
    return result;
}

}  // namespace platform
