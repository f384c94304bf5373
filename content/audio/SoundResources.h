// The synthesised sounds as resources, so every sound player of every scene shares one
// clip per sound instead of synthesising its own. Each sound is made on its first load.
#pragma once

#include "platform/audio/AudioClip.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class ResourceRegistry;
}

// "Sound/" followed by the sound's name ("Sound/Click").
[[nodiscard]] std::string SoundResourcePath(std::string_view name);

// Registers every sound of SoundSynth::Names() as an Engine::AudioClipAsset at its path.
void RegisterSoundResources(Engine::ResourceRegistry& registry);

// The clip table of a sound player, in sound-number order, loaded now from the current
// runtime's resources (registering them there first when missing). A sound that does not
// load leaves a null entry, which plays nothing.
[[nodiscard]] std::vector<std::shared_ptr<const Engine::AudioClip>> LoadSoundPackClips();
