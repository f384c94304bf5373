// Every button of a template clicks: a SoundButtonClick goes onto each button under a root
// that has none yet. The buttons of a switch are left alone, since the switch sounds itself.
#pragma once

#include "platform/engine/Resources.h"

namespace Engine {
class GameObject;
}

namespace TernFramework::Core {

// Adds the click component to every button under `root`, inactive ones included; returns
// how many it added.
int AddButtonSounds(Engine::GameObject& root);

// `build` followed by AddButtonSounds on the built root: for registering UI templates.
[[nodiscard]] Engine::Prefab::Builder WithButtonSounds(Engine::Prefab::Builder build);

} // namespace TernFramework::Core
