// SoundPlay: plays one clip, set by the scene, when a scene event calls Play.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>

namespace TernFramework::Core {

class SoundPlay : public Engine::Behaviour {
public:
    std::shared_ptr<const Engine::AudioClip> clip;

    // 2D, once, pitch 1, through the audio manager.
    void Play();
};

} // namespace TernFramework::Core
