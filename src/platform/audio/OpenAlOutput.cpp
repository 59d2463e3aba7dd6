/*
 * Plays clips through OpenAL, either on the system's default output or on a loopback device whose
 * mix goes to a WAV file. Both factories fill an Impl step by step and hand it to the private
 * constructor only once it is complete, so an early return releases what was opened so far. Start
 * gets a clip's OpenAL buffer from a cache in Impl, attaches it to a source and plays it; Update
 * and SetListener then move things about. When recording, nothing is mixed until Render asks for
 * it, and CloseRecording ends the file.
 */
#include "platform/audio/OpenAlOutput.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <sndfile.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

namespace {

// The listener hovers this far above the plane, looking down on it. A source beside the
// listener is then heard a little to that side instead of hard left or right, and the
// inverse-distance fall-off (reference distance = the height) leaves a source straight
// below at full gain and one a screen away still clearly audible.
constexpr float kListenerHeight = 10.0f;
// Shared by the loopback context, the WAV header and the conversion of seconds to frames, so pitch
// and length agree. The error text in OpenWavRecorder spells the number out separately.
constexpr int kRecordRate = 44100;
// Must match ALC_STEREO_SOFT in OpenWavRecorder: a frame is this many floats in the mix.
constexpr int kRecordChannels = 2;

// The weak pointer lets the cache notice that a clip is gone without keeping it alive.
struct ClipBuffer {
    std::weak_ptr<const AudioClip> clip;
    ALuint buffer = 0;
};

}  // namespace

struct OpenAlOutput::Impl {
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::map<const AudioClip*, ClipBuffer> buffers;

    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    SNDFILE* wav = nullptr;
    std::filesystem::path wavPath;
    std::string recordError;
    double pendingFrames = 0.0;
    std::vector<float> mix;

    // Handles a half-built Impl too, hence the null checks. Buffers can only be deleted while a
    // context is current, the context is made non-current before it is destroyed, and the device
    // closes last because the context lives on it.
    ~Impl() {
        if (wav != nullptr) sf_close(wav);
        if (context != nullptr) {
            alcMakeContextCurrent(context);
            for (auto& [key, entry] : buffers) alDeleteBuffers(1, &entry.buffer);
            alcMakeContextCurrent(nullptr);
            alcDestroyContext(context);
        }
        if (device != nullptr) alcCloseDevice(device);
    }

    // Needs an open device. A context that was created but could not be made current stays in the
    // field, and the destructor destroys it.
    bool MakeContext(const ALCint* attributes, std::string& error) {
        context = alcCreateContext(device, attributes);
        if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
            error = "cannot create an OpenAL context";
            return false;
        }
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        // The first three numbers face down the z axis towards the plane at z = 0, the last three
        // make +y the top of the head, so +x is heard on the right.
        const ALfloat orientation[] = {0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 0.0f};
        alListenerfv(AL_ORIENTATION, orientation);
        alListener3f(AL_POSITION, 0.0f, 0.0f, kListenerHeight);
        return true;
    }

    // Uploads a clip once and returns the same buffer for as long as the clip lives; 0 means that
    // OpenAL refused.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        // Buffers of clips nobody holds any more go first; their address may be reused.
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
        if (auto found = buffers.find(clip.get()); found != buffers.end()) {
            return found->second.buffer;
        }
        ALuint buffer = 0;
        // OpenAL keeps an error until it is read, so an old one is cleared here lest it be blamed
        // on the calls below.
        alGetError();
        alGenBuffers(1, &buffer);
        if (alGetError() != AL_NO_ERROR) return 0;
        const ALenum format = clip->Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
        // The size is in bytes, not samples: 88200 samples of 16 bits make 176400.
        const auto bytes = static_cast<ALsizei>(clip->Samples().size() * sizeof(std::int16_t));
        alBufferData(buffer, format, clip->Samples().data(), bytes, clip->SampleRate());
        // The buffer exists but holds no sound, so it is given back and not cached; a later Start
        // tries again.
        if (alGetError() != AL_NO_ERROR) {
            alDeleteBuffers(1, &buffer);
            return 0;
        }
        buffers[clip.get()] = {clip, buffer};
        return buffer;
    }
};

OpenAlOutput::OpenAlOutput(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

OpenAlOutput::~OpenAlOutput() = default;

namespace {
// While it lives, the process's standard error goes nowhere. Opening the default device makes
// the sound libraries print a page of their own diagnostics when a machine has no sound card;
// the caller says it in one line of its own instead.
class QuietStandardError {
  public:
    QuietStandardError() {
        // Flushing before each switch sends buffered text to the stream it was meant for.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        if (FILE* null = std::fopen("/dev/null", "w")) {
            dup2(fileno(null), STDERR_FILENO);
            // Descriptor 2 is now its own copy of the null device, so this handle can go.
            std::fclose(null);
        }
    }
    ~QuietStandardError() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStandardError(const QuietStandardError&) = delete;
    QuietStandardError& operator=(const QuietStandardError&) = delete;

  private:
    int saved_ = -1;
};
}  // namespace

std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenDefault(std::string& error) {
    auto impl = std::make_unique<Impl>();
    {
        // The scope ends right after the open, so messages from creating the context show again.
        QuietStandardError quiet;
        impl->device = alcOpenDevice(nullptr);
    }
    if (impl->device == nullptr) {
        error = "no audio output device";
        return nullptr;
    }
    if (!impl->MakeContext(nullptr, error)) return nullptr;
    const ALCchar* name = alcGetString(impl->device, ALC_DEVICE_SPECIFIER);
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(std::move(impl)));
    output->deviceName_ = name != nullptr ? name : "default";
    return output;
}

// The file is created last, after each check of the loopback device, so a machine that cannot
// record leaves no empty file and overwrites no old one.
std::unique_ptr<OpenAlOutput> OpenAlOutput::OpenWavRecorder(const std::filesystem::path& file,
                                                            std::string& error) {
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE) {
        error = "OpenAL has no loopback device (ALC_SOFT_loopback), cannot record";
        return nullptr;
    }
    // Extension functions are looked up at run time, with a null device because none is open yet.
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto isSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto impl = std::make_unique<Impl>();
    impl->renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (openLoopback == nullptr || isSupported == nullptr || impl->renderSamples == nullptr) {
        error = "OpenAL loopback functions are missing, cannot record";
        return nullptr;
    }
    impl->device = openLoopback(nullptr);
    if (impl->device == nullptr ||
        isSupported(impl->device, kRecordRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT) == ALC_FALSE) {
        error = "OpenAL loopback device cannot render 44100 Hz stereo";
        return nullptr;
    }
    // No HRTF and no limiter: the file must hold the plain mix, level for level.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kRecordRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_FALSE,
                                 0};
    if (!impl->MakeContext(attributes, error)) return nullptr;

    SF_INFO info{};
    info.samplerate = kRecordRate;
    info.channels = kRecordChannels;
    // The mix is rendered as floats; libsndfile converts it to 16 bits as it writes.
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    impl->wav = sf_open(file.c_str(), SFM_WRITE, &info);
    if (impl->wav == nullptr) {
        // There is no handle to ask after a failed open, and null asks for the library's last open
        // error.
        error = "cannot create " + file.string() + ": " + sf_strerror(nullptr);
        return nullptr;
    }
    // Keep the header current after every write, so a run that is killed still leaves a
    // readable file with everything rendered so far.
    sf_command(impl->wav, SFC_SET_UPDATE_HEADER_AUTO, nullptr, SF_TRUE);
    // With the limiter off, loud mixes can pass 1.0. Clipping stores a sample of 1.2 as full
    // scale, where a plain integer conversion could wrap round to the opposite sign.
    sf_command(impl->wav, SFC_SET_CLIPPING, nullptr, SF_TRUE);
    impl->wavPath = file;
    std::unique_ptr<OpenAlOutput> output(new OpenAlOutput(std::move(impl)));
    output->deviceName_ = "WAV file " + file.string();
    return output;
}

std::uint32_t OpenAlOutput::CreateSource() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) return 0;
    // Equal to the listener's height, so a source straight below has gain 1. One 10 units to the
    // side is about 14.1 away and is heard at 10 / 14.1, roughly 0.71.
    alSourcef(source, AL_REFERENCE_DISTANCE, kListenerHeight);
    return source;
}

void OpenAlOutput::DeleteSource(std::uint32_t source) {
    if (source == 0) return;
    alSourceStop(source);
    alDeleteSources(1, &source);
}

// Does nothing for source 0, a null clip or a clip whose upload failed; in these cases whatever
// the source was playing goes on.
void OpenAlOutput::Start(std::uint32_t source, const std::shared_ptr<const AudioClip>& clip,
                         const SourceState& state, double offsetSeconds) {
    if (source == 0 || clip == nullptr) return;
    const ALuint buffer = impl_->BufferFor(clip);
    if (buffer == 0) return;
    // OpenAL refuses to change the buffer of a playing source, so it stops first. State and offset
    // are set before the play call, so the first sample heard already has the right gain, pitch
    // and place.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    Update(source, state);
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offsetSeconds));
    alSourcePlay(source);
}

void OpenAlOutput::Update(std::uint32_t source, const SourceState& state) {
    if (source == 0) return;
    alSourcef(source, AL_GAIN, state.gain);
    alSourcef(source, AL_PITCH, state.pitch);
    alSourcei(source, AL_LOOPING, state.loop ? AL_TRUE : AL_FALSE);
    alSource3f(source, AL_POSITION, state.x, state.y, 0.0f);
}

void OpenAlOutput::Stop(std::uint32_t source) {
    if (source == 0) return;
    alSourceStop(source);
    // OpenAL will not delete a buffer that a source still holds, so detaching also lets BufferFor
    // free it once the clip is gone.
    alSourcei(source, AL_BUFFER, 0);
}

void OpenAlOutput::SetListener(float gain, float x, float y) {
    alListenerf(AL_GAIN, gain);
    alListener3f(AL_POSITION, x, y, kListenerHeight);
}

void OpenAlOutput::Render(double seconds) {
    Impl& impl = *impl_;
    // Does nothing on the default output or after CloseRecording. Written as a negation, the test
    // also turns away NaN.
    if (impl.wav == nullptr || !(seconds > 0.0)) return;
    // Half a second of frames need not be whole at every call: 0.125 s is 5512.5 frames, so the
    // first call renders 5512 and carries 0.5, and the second renders 5513.
    impl.pendingFrames += seconds * kRecordRate;
    const auto frames = static_cast<sf_count_t>(std::floor(impl.pendingFrames));
    impl.pendingFrames -= static_cast<double>(frames);
    if (frames == 0) return;
    impl.mix.resize(static_cast<std::size_t>(frames) * kRecordChannels);
    impl.renderSamples(impl.device, impl.mix.data(), static_cast<ALCsizei>(frames));
    // After a failed write the mix still advances, so sources keep playing through, but nothing
    // more is written and the first error is kept.
    if (!impl.recordError.empty()) return;
    if (sf_writef_float(impl.wav, impl.mix.data(), frames) != frames) {
        impl.recordError = "cannot write " + impl.wavPath.string() + ": " + sf_strerror(impl.wav);
    }
}

std::string OpenAlOutput::CloseRecording() {
    Impl& impl = *impl_;
    if (impl.wav == nullptr) return impl.recordError;
    if (sf_close(impl.wav) != 0 && impl.recordError.empty()) {
        impl.recordError = "cannot finish " + impl.wavPath.string();
    }
    // Stops Render and keeps the destructor from closing the file twice. A second CloseRecording
    // just returns the same result.
    impl.wav = nullptr;
    return impl.recordError;
}

}  // namespace platform
