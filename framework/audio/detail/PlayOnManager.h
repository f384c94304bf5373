// The sound components all play through the current audio manager; without one they log
// and play nothing.
#pragma once

#include "framework/audio/AudioManager.h"
#include "framework/core/TernDebug.h"

#include <memory>

namespace TernFramework::Core::detail {

inline int32_t PlayOnManager(std::shared_ptr<const Engine::AudioClip> clip, bool isLoop, float pitch)
{
    AudioManager* manager = AudioManager::instance.Get();
    if (!manager) {
        TernDebug::Warnning("No AudioManager: the sound is not played");
        return -1;
    }
    return manager->PlaySound2D(std::move(clip), isLoop, pitch);
}

} // namespace TernFramework::Core::detail
