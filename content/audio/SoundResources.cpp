// Lazy, shared registration: the factory keeps the asset it made, so later loads of the
// same path return the same clip.
#include "content/audio/SoundResources.h"

#include "content/audio/SoundSynth.h"
#include "platform/audio/AudioClipAsset.h"
#include "platform/engine/Log.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"

// Registers one factory per synthesised sound and loads the whole set as clips. Registration
// creates no audio; a sound is synthesised when its factory first runs. Registering and loading
// both build their keys through SoundResourcePath, so the two agree.
std::string SoundResourcePath(std::string_view name)
{
    return "Sound/" + std::string(name);
}

void RegisterSoundResources(Engine::ResourceRegistry& registry)
{
    for (std::string_view name : SoundSynth::Names()) {
        // The extra level of shared_ptr gives all copies of the lambda one common slot, so a
        // copied factory still returns the same asset.
        auto cache = std::make_shared<std::shared_ptr<Engine::AudioClipAsset>>();
        std::string path = SoundResourcePath(name);
        registry.Register(path, [cache, name = std::string(name), path]() -> std::shared_ptr<Engine::Asset> {
            if (!*cache) {
                auto asset = std::make_shared<Engine::AudioClipAsset>();
                asset->name = name;
                asset->path = path;
                asset->clip = SoundSynth::Create(name);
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
    if (!runtime) {
        Engine::Log::Warning("LoadSoundPackClips: no runtime, no sounds");
        return clips;
    }
    Engine::ResourceRegistry& registry = runtime->resources();
    const auto names = SoundSynth::Names();
    // The first name stands for the whole set, so the sounds must be registered together.
    if (!names.empty() && !registry.Exists(SoundResourcePath(names.front())))
        RegisterSoundResources(registry);
    for (std::string_view name : names) {
        auto asset = registry.Load<Engine::AudioClipAsset>(SoundResourcePath(name));
        if (!asset)
            Engine::Log::Warning("Sound '" + std::string(name) + "' did not load");
        // A failed load adds a null entry, so clip i still belongs to name i and callers must
        // expect nulls.
        clips.push_back(asset ? asset->clip : nullptr);
    }
    return clips;
}
