// SoundQueue: plays a list of clips one after another, each starting when the previous
// one's length (at pitch 1) has passed. The timing is one tween sequence in scaled game
// time, bound to this component: it stops when the component goes.
#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>
#include <vector>

namespace TernFramework::Core {

class SoundQueue : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<const Engine::AudioClip>> sounds;

    // One clip plays now; two or more play in list order (the list as it is now); none,
    // nothing. Each call starts a queue of its own.
    void Play();
};

} // namespace TernFramework::Core
