// Lazy, shared registration: the factory keeps the asset it made, so later loads of the
// same path return the same clip.
#include "content/audio/SoundResources.h"

#include "content/audio/SoundSynth.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/engine/DiskCache.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "sound_synth_fingerprint.h"

#include <cstring>

namespace {

// A sound read from the data folder's cache when this build synthesised it there before;
// synthesised and stored otherwise. The group is the synthesis code, the key the sound's
// name, which picks its recipe. Stored: rate, channels, the clip's name, the samples.
std::shared_ptr<Engine::AudioClip> CachedSound(const std::string& name)
{
    // Hashed once per process. A changed fingerprint gives another group, so sounds stored by
    // older synthesis code are not picked up.
    static const uint64_t group = Engine::Fnv1a(std::string_view(QB_SOUND_SYNTH_FINGERPRINT));
    const uint64_t key = Engine::Fnv1a(name);
    // Twelve bytes are the three int32 values of the header; anything shorter cannot be read as
    // one.
    if (auto kept = Engine::DiskCache::Read("sounds", group, key); kept && kept->size() >= 12) {
        int32_t head[3];
        std::memcpy(head, kept->data(), sizeof head);
        // A negative length becomes the whole file size, which makes the bounds test below fail,
        // since header plus file size exceeds the file.
        const size_t nameBytes = head[2] >= 0 ? static_cast<size_t>(head[2]) : kept->size();
        // The name must fit and the rest must be whole floats. For "Click" with 100 samples the
        // file has 12 + 5 + 400 = 417 bytes, and (417 - 17) / 4 gives back 100. A file that fails
        // falls through to synthesis.
        if (head[0] > 0 && (head[1] == 1 || head[1] == 2) && sizeof head + nameBytes <= kept->size()
            && (kept->size() - sizeof head - nameBytes) % sizeof(float) == 0) {
            const auto* at = kept->data() + sizeof head;
            std::string clipName(reinterpret_cast<const char*>(at), nameBytes);
            std::vector<float> values((kept->size() - sizeof head - nameBytes) / sizeof(float));
            // Copied rather than read in place: the samples start right after the name, at byte 17
            // for "Click", which is not aligned for a float.
            std::memcpy(values.data(), at + nameBytes, values.size() * sizeof(float));
            if (auto clip = Engine::AudioClip::FromFloat(std::move(clipName), head[0], head[1], std::move(values));
                clip && !clip->empty())
                return clip;
        }
    }
    auto clip = SoundSynth::Create(name);
    // An unknown name gives null and stores nothing.
    if (!clip)
        return clip;
    const std::span<const float> values = clip->samples();
    // The field order and the packing below must match what the reading branch above expects.
    const int32_t head[3] = { clip->sampleRate(), clip->channels(), static_cast<int32_t>(clip->name().size()) };
    std::vector<uint8_t> bytes(sizeof head + clip->name().size() + values.size() * sizeof(float));
    std::memcpy(bytes.data(), head, sizeof head);
    std::memcpy(bytes.data() + sizeof head, clip->name().data(), clip->name().size());
    std::memcpy(bytes.data() + sizeof head + clip->name().size(), values.data(), values.size() * sizeof(float));
    Engine::DiskCache::Write("sounds", group, key, bytes);
    return clip;
}

} // namespace

std::string SoundResourcePath(std::string_view name)
{
    return "Sound/" + std::string(name);
}

void RegisterSoundResources(Engine::ResourceRegistry& registry)
{
    for (std::string_view name : SoundSynth::Names()) {
        // A slot on the heap, so copies of the factory share one asset, and a const call of the
        // lambda can still fill it.
        auto cache = std::make_shared<std::shared_ptr<Engine::AudioClipAsset>>();
        std::string path = SoundResourcePath(name);
        registry.Register(path, [cache, name = std::string(name), path]() -> std::shared_ptr<Engine::Asset> {
            // Registering costs no synthesis; the first call does it. An asset whose clip came out
            // null is kept as well, so later loads do not try again.
            if (!*cache) {
                auto asset = std::make_shared<Engine::AudioClipAsset>();
                asset->name = name;
                asset->path = path;
                asset->clip = CachedSound(name);
                *cache = std::move(asset);
            }
            return *cache;
        });
    }
}

std::vector<std::shared_ptr<const Engine::AudioClip>> LoadSoundPackClips()
{
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    Engine::Runtime* runtime = Engine::Runtime::Current();
    // Gives an empty table here, not one null per sound.
    if (!runtime) {
        Engine::Log::Warning("LoadSoundPackClips: no runtime, no sounds");
        return clips;
    }
    Engine::ResourceRegistry& registry = runtime->resources();
    const auto names = SoundSynth::Names();
    // The first name stands for the whole set, because RegisterSoundResources adds them all
    // together.
    if (!names.empty() && !registry.Exists(SoundResourcePath(names.front())))
        RegisterSoundResources(registry);
    for (std::string_view name : names) {
        auto asset = registry.Load<Engine::AudioClipAsset>(SoundResourcePath(name));
        if (!asset)
            Engine::Log::Warning("Sound '" + std::string(name) + "' did not load");
        // Pushed even when null, so that an entry's index remains its sound number: if sound 2
        // fails, sound 3 is still at index 3.
        clips.push_back(asset ? asset->clip : nullptr);
    }
    return clips;
}
