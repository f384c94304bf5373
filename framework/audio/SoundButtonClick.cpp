// Hooks the click sound onto the button; the listener goes with this component.
#include "framework/audio/SoundButtonClick.h"

#include "framework/audio/PellSoundPlay.h"
#include "framework/core/TernDebug.h"
#include "platform/ui/Selectable.h"

namespace TernFramework::Core {

void SoundButtonClick::Reset()
{
    button = GetComponent<Engine::Button>();
}

void SoundButtonClick::Awake()
{
    if (!button)
        Reset();
}

void SoundButtonClick::Start()
{
    Engine::Button* target = button.Get();
    if (!target) {
        TernDebug::Warnning("SoundButtonClick '" + name() + "': no button to sound");
        return;
    }
    target->onClick.AddListener(this, [this] { PellSoundPlay::Play(id, 0.0f); });
}

} // namespace TernFramework::Core
