// OpenAlAudioDevice: voices on AL sources, clips in shared AL buffers, loopback rendering.
// Every entry point makes this device's context current first, so several devices (a
// real one and a test's loopback one) can live side by side.
#include "platform/audio/OpenAlAudioDevice.h"

#include "platform/audio/detail/VoiceRules.h"
#include "platform/audio/detail/VoiceSlots.h"
#include "platform/engine/Log.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace Engine {
namespace {

// The engine's world is left-handed with +z forward; OpenAL's is right-handed with the
// listener looking along -z. Mirroring z keeps +x on the listener's right in both.
void ToAl(glm::vec3 v, ALfloat out[3])
{
    out[0] = v.x;
    out[1] = v.y;
    // The engine's forward (0, 0, 1) comes out as (0, 0, -1), while x and y pass through.
    out[2] = -v.z;
}

// Distances in world units: full volume within 1 unit, inverse fall-off up to 500.
constexpr ALfloat kReferenceDistance = 1.0f;
// With a reference distance and roll-off of 1 the gain is 1 / distance: 0.25 at 4 units. Past 500
// units it stops falling and holds at 0.002, so a distant voice is never cut off completely.
constexpr ALfloat kMaxDistance = 500.0f;

// Entry points of the loopback extension, looked up at run time because an OpenAL library may lack
// them. The pointers stay null in that case, so Complete must be checked before using them.
struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;

    static LoopbackApi Load()
    {
        LoopbackApi api;
        if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE)
            return api;
        api.open
            = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
        api.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
            alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
        api.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
        return api;
    }
    [[nodiscard]] bool Complete() const { return open && isFormatSupported && render; }
};

} // namespace

// Owns the AL device and context, one AL source per voice and the buffers of uploaded clips.
// Voices hold their clips strongly while the buffer cache holds them weakly, so the cache does not
// keep a clip alive and PurgeBuffers can tell when a buffer is no longer needed. AL calls act on
// the current context, so MakeCurrent or the non-null result of Find has to come before them.
class OpenAlAudioDevice::Impl {
public:
    // Volume and mute are kept apart because AL has a single gain per source. The position is kept
    // because a non-spatial source has its AL position set to zero.
    struct Voice {
        ALuint source = 0;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
        bool mute = false;
        bool spatial = false;
        glm::vec3 position { 0, 0, 0 };
    };
    struct Buffer {
        // Weak so that it does not prolong the clip's life, and so that a new clip at a reused
        // address can be told from the old one.
        std::weak_ptr<const AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    bool loopback = false;
    int sampleRate = 0;
    ALCenum renderType = ALC_FLOAT_SOFT;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;
    // The part of a frame left over from earlier Updates; it stays below 1 between calls.
    double pendingFrames = 0;
    std::vector<float> scratch;
    std::vector<int16_t> scratchShort;
    float masterGain = 1;

    detail::VoiceSlots<Voice> voices;
    // Keyed by the clip's address, which alone does not identify a clip; BufferFor also checks the
    // weak pointer.
    std::unordered_map<const AudioClip*, Buffer> buffers;

    ~Impl()
    {
        // Without a context there are no sources or buffers to free, and the function that failed
        // to create it has already closed the device.
        if (!context)
            return;
        MakeCurrent();
        // Sources go before buffers, because AL refuses to delete a buffer that is still attached
        // to a source.
        voices.ForEach([](VoiceId, Voice& v) {
            alSourceStop(v.source);
            alSourcei(v.source, AL_BUFFER, 0);
            alDeleteSources(1, &v.source);
        });
        for (auto& [key, b] : buffers)
            alDeleteBuffers(1, &b.buffer);
        // A context must not be current when it is destroyed. This leaves none current; another
        // device restores its own through MakeCurrent.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        if (device)
            alcCloseDevice(device);
    }

    void MakeCurrent() const
    {
        if (alcGetCurrentContext() != context)
            alcMakeContextCurrent(context);
    }

    // Looks up a voice and, if it exists, makes the context current, so callers can use its AL
    // source straight away. On null the context may still be another device's.
    Voice* Find(VoiceId id)
    {
        Voice* v = voices.Find(id);
        if (v)
            MakeCurrent();
        return v;
    }
    // Casting away const shares the lookup above, which changes no member of Impl.
    const Voice* Find(VoiceId id) const { return const_cast<Impl*>(this)->Find(id); }

    // AL's own source state is the sole record of playing or paused, so a clip that runs out needs
    // no bookkeeping here. Should the query fail, AL_INITIAL counts as neither.
    ALint State(const Voice& v) const
    {
        ALint state = AL_INITIAL;
        alGetSourcei(v.source, AL_SOURCE_STATE, &state);
        return state;
    }

    // Muting leaves the stored volume alone: a voice at 0.7 sends 0 while muted and 0.7 again
    // afterwards.
    void ApplyGain(const Voice& v) { alSourcef(v.source, AL_GAIN, v.mute ? 0.0f : v.volume); }

    void ApplyPlacement(const Voice& v)
    {
        if (v.spatial) {
            ALfloat p[3];
            ToAl(v.position, p);
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_FALSE);
            alSourcefv(v.source, AL_POSITION, p);
        } else {
            // A relative position of zero moves with the listener and lies within the reference
            // distance, so the voice is neither panned by place nor attenuated.
            alSourcei(v.source, AL_SOURCE_RELATIVE, AL_TRUE);
            alSource3f(v.source, AL_POSITION, 0, 0, 0);
        }
    }

    // The clip's AL buffer, uploading it on first use. 0 if the upload failed.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip)
    {
        auto it = buffers.find(clip.get());
        if (it != buffers.end()) {
            // Comparing the locked pointer proves that the entry belongs to this very clip and not
            // to a former one at the same address.
            if (it->second.clip.lock() == clip)
                return it->second.buffer;
            // A dead clip's address was reused by a new one before the purge ran.
            alDeleteBuffers(1, &it->second.buffer);
            buffers.erase(it);
        }
        // Reading the error clears it, so the check after the upload does not report a failure
        // from some earlier call.
        alGetError();
        ALuint buffer = 0;
        alGenBuffers(1, &buffer);
        // AL copies the samples during alBufferData, so this temporary may go when the function
        // returns.
        const std::vector<int16_t> pcm = clip->ToInt16();
        alBufferData(buffer, clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
            static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate());
        if (const ALenum error = alGetError(); error != AL_NO_ERROR) {
            Log::Warning(fmt::format("Audio: OpenAL refused clip '{}' (error 0x{:x})", clip->name(), error));
            // The buffer may have been created before the upload failed, so it is deleted here to
            // avoid a leak.
            if (alIsBuffer(buffer))
                alDeleteBuffers(1, &buffer);
            return 0;
        }
        // Failed uploads are not cached, so playing a refused clip again tries again and repeats
        // the warning.
        buffers.emplace(clip.get(), Buffer { clip, buffer });
        return buffer;
    }

    // Voices hold their clips, so an expired clip's buffer is attached to no source.
    void PurgeBuffers()
    {
        for (auto it = buffers.begin(); it != buffers.end();) {
            if (it->second.clip.expired()) {
                alDeleteBuffers(1, &it->second.buffer);
                // erase returns the next entry, which is why the loop header does not advance the
                // iterator.
                it = buffers.erase(it);
            } else {
                ++it;
            }
        }
    }

    void RenderInto(float* out, int frames)
    {
        if (renderType == ALC_FLOAT_SOFT) {
            renderSamples(device, out, frames);
            return;
        }
        // Two samples per frame, left and right interleaved: 480 frames need 960 values.
        scratchShort.resize(static_cast<size_t>(frames) * 2);
        renderSamples(device, scratchShort.data(), frames);
        // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1.
        std::transform(
            scratchShort.begin(), scratchShort.end(), out, [](int16_t s) { return static_cast<float>(s) / 32768.0f; });
    }

    // On failure the device stays open, and the caller has to close it. On success the new context
    // is current.
    bool CreateContext(const ALCint* attributes)
    {
        context = alcCreateContext(device, attributes);
        if (!context)
            return false;
        alcMakeContextCurrent(context);
        // The distance model belongs to the context, so it is set once here. The clamped form is
        // what makes the reference and maximum distances act as limits.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        return true;
    }
};

OpenAlAudioDevice::OpenAlAudioDevice(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl))
{
}
OpenAlAudioDevice::~OpenAlAudioDevice() = default;

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenDefault()
{
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) {
        Log::Warning("Audio: the default OpenAL output could not be opened");
        return nullptr;
    }
    if (!impl->CreateContext(nullptr)) {
        Log::Warning(fmt::format(
            "Audio: OpenAL could not create a context on '{}'", alcGetString(impl->device, ALC_DEVICE_SPECIFIER)));
        // The Impl destructor returns early without a context, so the device has to be closed by
        // hand here.
        alcCloseDevice(impl->device);
        impl->device = nullptr;
        return nullptr;
    }
    ALCint rate = 0;
    // Asks for the rate the device actually runs at, since none was requested.
    alcGetIntegerv(impl->device, ALC_FREQUENCY, 1, &rate);
    impl->sampleRate = rate;
    Log::Info(
        fmt::format("Audio: OpenAL output '{}' at {} Hz", alcGetString(impl->device, ALC_DEVICE_SPECIFIER), rate));
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

bool OpenAlAudioDevice::IsLoopbackAvailable()
{
    return LoopbackApi::Load().Complete();
}

std::unique_ptr<OpenAlAudioDevice> OpenAlAudioDevice::OpenLoopback(int sampleRate)
{
    const LoopbackApi api = LoopbackApi::Load();
    if (!api.Complete()) {
        Log::Warning("Audio: this OpenAL library has no loopback rendering (ALC_SOFT_loopback)");
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    impl->device = api.open(nullptr);
    if (!impl->device) {
        Log::Warning("Audio: the OpenAL loopback device could not be opened");
        return nullptr;
    }
    impl->loopback = true;
    impl->sampleRate = sampleRate;
    impl->renderSamples = api.render;
    // Float output is preferred, with 16-bit as the fallback that RenderInto converts.
    impl->renderType = api.isFormatSupported(impl->device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)
        ? ALC_FLOAT_SOFT
        : ALC_SHORT_SOFT;
    // Tests whichever type was chosen. For float this repeats a known yes; for 16-bit it is the
    // first real test, and failing it means the rate cannot be rendered in either type.
    if (!api.isFormatSupported(impl->device, sampleRate, ALC_STEREO_SOFT, impl->renderType)) {
        Log::Warning(fmt::format("Audio: OpenAL loopback cannot render stereo at {} Hz", sampleRate));
        alcCloseDevice(impl->device);
        impl->device = nullptr;
        return nullptr;
    }
    // Plain stereo panning: head-related filtering would make the output depend on the
    // machine's configuration.
    const ALCint attributes[] = { ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, impl->renderType,
        ALC_FREQUENCY, sampleRate, ALC_HRTF_SOFT, ALC_FALSE, 0 };
    if (!impl->CreateContext(attributes)) {
        Log::Warning("Audio: OpenAL loopback context could not be created");
        alcCloseDevice(impl->device);
        impl->device = nullptr;
        return nullptr;
    }
    return std::unique_ptr<OpenAlAudioDevice>(new OpenAlAudioDevice(std::move(impl)));
}

std::string_view OpenAlAudioDevice::Name() const
{
    return impl_->loopback ? "openal-loopback" : "openal";
}

VoiceId OpenAlAudioDevice::CreateVoice()
{
    impl_->MakeCurrent();
    // Clears any older error so that the check below judges alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning(
            fmt::format("Audio: OpenAL has no free source for another voice ({} in use)", impl_->voices.Count()));
        // Sources are a limited resource, so running out is reported by a null id and the device
        // stays usable.
        return {};
    }
    alSourcef(source, AL_REFERENCE_DISTANCE, kReferenceDistance);
    alSourcef(source, AL_MAX_DISTANCE, kMaxDistance);
    alSourcef(source, AL_ROLLOFF_FACTOR, 1.0f);
    Impl::Voice voice;
    voice.source = source;
    // A fresh AL source is placed in the world, so the non-spatial default must be sent. Gain,
    // pitch and looping already start at 1, 1 and off in AL.
    impl_->ApplyPlacement(voice);
    return impl_->voices.Create(std::move(voice));
}

void OpenAlAudioDevice::DestroyVoice(VoiceId id)
{
    // Take does not switch contexts the way Find does, so it is done here before the AL calls.
    impl_->MakeCurrent();
    if (auto v = impl_->voices.Take(id)) {
        alSourceStop(v->source);
        alSourcei(v->source, AL_BUFFER, 0);
        alDeleteSources(1, &v->source);
    }
}

bool OpenAlAudioDevice::IsValid(VoiceId id) const
{
    // Asks the slots directly, as no AL call follows and the context need not change.
    return impl_->voices.Find(id) != nullptr;
}
size_t OpenAlAudioDevice::VoiceCount() const
{
    return impl_->voices.Count();
}

void OpenAlAudioDevice::Play(VoiceId id, std::shared_ptr<const AudioClip> clip, float startTime)
{
    Impl::Voice* v = impl_->Find(id);
    if (!v)
        return;
    // AL rejects a change of buffer on a playing or paused source, so the stop must come before
    // the attachment below.
    alSourceStop(v->source);
    // Zero stands for three cases: no clip, an empty clip, or one that AL refused.
    const ALuint buffer = clip && !clip->empty() ? impl_->BufferFor(clip) : 0;
    // Attaching 0 detaches the old buffer, which has to happen before the voice lets go of the old
    // clip.
    alSourcei(v->source, AL_BUFFER, static_cast<ALint>(buffer));
    if (!buffer) {
        // A refused clip was already reported by BufferFor, so only the other two cases warn here.
        if (!clip || clip->empty())
            Log::Warning(
                fmt::format("Audio: voice asked to play {}; stopped instead", clip ? "an empty clip" : "no clip"));
        v->clip.reset();
        return;
    }
    // The old clip may be freed here. Its buffer is no longer on this source, so a later purge can
    // delete it.
    v->clip = std::move(clip);
    // On a stopped source the offset is kept and applied when it starts.
    alSourcef(v->source, AL_SEC_OFFSET, static_cast<ALfloat>(detail::ClampStartTime(*v->clip, startTime)));
    alSourcePlay(v->source);
}

void OpenAlAudioDevice::Pause(VoiceId id)
{
    // The state check keeps a pause from touching a stopped or already paused voice.
    if (Impl::Voice* v = impl_->Find(id); v && impl_->State(*v) == AL_PLAYING)
        alSourcePause(v->source);
}

void OpenAlAudioDevice::Unpause(VoiceId id)
{
    // alSourcePlay would start a stopped source from the beginning and restart a playing one, so
    // it is called only when paused.
    if (Impl::Voice* v = impl_->Find(id); v && impl_->State(*v) == AL_PAUSED)
        alSourcePlay(v->source);
}

void OpenAlAudioDevice::Stop(VoiceId id)
{
    // The buffer and the clip stay attached; another Play or DestroyVoice releases them.
    if (Impl::Voice* v = impl_->Find(id))
        alSourceStop(v->source);
}

void OpenAlAudioDevice::SetVolume(VoiceId id, float volume)
{
    if (Impl::Voice* v = impl_->Find(id)) {
        v->volume = detail::ClampVolume(volume);
        impl_->ApplyGain(*v);
    }
}

void OpenAlAudioDevice::SetPitch(VoiceId id, float pitch)
{
    if (Impl::Voice* v = impl_->Find(id))
        alSourcef(v->source, AL_PITCH, detail::ClampPitch(pitch));
}

void OpenAlAudioDevice::SetLoop(VoiceId id, bool loop)
{
    if (Impl::Voice* v = impl_->Find(id))
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlAudioDevice::SetMute(VoiceId id, bool mute)
{
    if (Impl::Voice* v = impl_->Find(id)) {
        v->mute = mute;
        impl_->ApplyGain(*v);
    }
}

void OpenAlAudioDevice::SetSpatial(VoiceId id, bool spatial)
{
    if (Impl::Voice* v = impl_->Find(id)) {
        v->spatial = spatial;
        impl_->ApplyPlacement(*v);
    }
}

void OpenAlAudioDevice::SetPosition(VoiceId id, glm::vec3 position)
{
    if (Impl::Voice* v = impl_->Find(id)) {
        v->position = position;
        // A non-spatial voice just remembers the position, and SetSpatial sends it when the voice
        // turns spatial.
        if (v->spatial)
            impl_->ApplyPlacement(*v);
    }
}

bool OpenAlAudioDevice::IsPlaying(VoiceId id) const
{
    const Impl::Voice* v = impl_->Find(id);
    return v && impl_->State(*v) == AL_PLAYING;
}

bool OpenAlAudioDevice::IsPaused(VoiceId id) const
{
    const Impl::Voice* v = impl_->Find(id);
    return v && impl_->State(*v) == AL_PAUSED;
}

float OpenAlAudioDevice::GetTime(VoiceId id) const
{
    const Impl::Voice* v = impl_->Find(id);
    if (!v)
        return 0;
    ALfloat seconds = 0;
    // AL reports an offset of 0 for a stopped source, so no state check is needed.
    alGetSourcef(v->source, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void OpenAlAudioDevice::SetListener(glm::vec3 position, glm::vec3 forward, glm::vec3 up)
{
    impl_->MakeCurrent();
    // Compares squared length, so vectors shorter than about 0.000001 count as zero. They give no
    // direction and are replaced by the starting pose's axis.
    if (glm::dot(forward, forward) < 1e-12f)
        forward = { 0, 0, 1 };
    if (glm::dot(up, up) < 1e-12f)
        up = { 0, 1, 0 };
    ALfloat p[3];
    ToAl(position, p);
    ALfloat orientation[6];
    ToAl(forward, orientation);
    // AL expects six floats in one array, forward first and then up.
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlAudioDevice::SetMasterGain(float gain)
{
    impl_->MakeCurrent();
    impl_->masterGain = detail::ClampGain(gain);
    // The listener's gain scales all sources in this context, so voices made later are covered
    // too.
    alListenerf(AL_GAIN, impl_->masterGain);
}

float OpenAlAudioDevice::GetMasterGain() const
{
    return impl_->masterGain;
}

void OpenAlAudioDevice::Update(float unscaledDeltaTime)
{
    impl_->MakeCurrent();
    // Runs for both kinds of device and before the early return, so buffers of freed clips go even
    // when the frame time is zero.
    impl_->PurgeBuffers();
    // A real output plays on by itself. A loopback device moves forward only when samples are
    // rendered, which the rest of this method does.
    if (!impl_->loopback || !std::isfinite(unscaledDeltaTime) || unscaledDeltaTime <= 0)
        return;
    // At 44100 Hz a 0.0165 s frame is 727.65 frames: 727 are rendered and 0.65 is kept. The next
    // equal step reaches 728.3 and renders 728, so no time is lost to rounding.
    impl_->pendingFrames += static_cast<double>(unscaledDeltaTime) * impl_->sampleRate;
    const auto frames = static_cast<int>(std::floor(impl_->pendingFrames));
    if (frames <= 0)
        return;
    impl_->pendingFrames -= frames;
    impl_->scratch.resize(static_cast<size_t>(frames) * 2);
    // The samples are thrown away; rendering them is what advances the voices.
    impl_->RenderInto(impl_->scratch.data(), frames);
}

bool OpenAlAudioDevice::IsLoopback() const
{
    return impl_->loopback;
}
int OpenAlAudioDevice::SampleRate() const
{
    return impl_->sampleRate;
}
size_t OpenAlAudioDevice::BufferCount() const
{
    // Counts buffers of freed clips too until the next Update purges them.
    return impl_->buffers.size();
}

std::vector<float> OpenAlAudioDevice::Render(int frames)
{
    // A device from OpenDefault has no render function, so it gets an empty result here.
    if (!impl_->loopback || frames <= 0)
        return {};
    impl_->MakeCurrent();
    std::vector<float> out(static_cast<size_t>(frames) * 2);
    // Rendering advances the voices by this many frames, in addition to whatever Update renders.
    // The result holds twice as many floats, so 100 frames give 200.
    impl_->RenderInto(out.data(), frames);
    return out;
}

} // namespace Engine
