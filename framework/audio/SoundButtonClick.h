// SoundButtonClick: a button's click sound. When it first becomes active it adds a click
// listener to `button` that asks the sound players for sound `id`.
#pragma once

#include "framework/audio/SoundPack.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Engine {
class Button;
}

namespace TernFramework::Core {

class SoundButtonClick : public Engine::Behaviour {
public:
    SoundPack id = SoundPack::Click;
    Engine::Ref<Engine::Button> button;

    // Picks up the button on the same object (what a scene gets unless it sets one).
    void Reset();

    void Awake() override;
    void Start() override;
};

} // namespace TernFramework::Core
