/*
 * Walks a hierarchy and gives a click component to each button that lacks one, except the two
 * buttons a switch refers to. The wrapped builder runs the same pass after building, so buttons
 * the builder creates are covered too.
 */
#include "framework/ui/ButtonSounds.h"

#include "framework/audio/SoundButtonClick.h"
#include "framework/ui/UIControls.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Selectable.h"

#include <algorithm>
#include <vector>

namespace TernFramework::Core {

int AddButtonSounds(Engine::GameObject& root)
{
    std::vector<const Engine::Button*> switched;
    for (const TernSwitchButton* sw : root.GetComponentsInChildren<TernSwitchButton>(true)) {
        switched.push_back(sw->buttonOn.Get());
        switched.push_back(sw->buttonOff.Get());
    }
    int added = 0;
    for (Engine::Button* button : root.GetComponentsInChildren<Engine::Button>(true)) {
        Engine::GameObject* go = button->gameObject();
        // A button that already carries the component is skipped, so a second pass over an
        // unchanged root adds nothing and returns 0.
        if (go->GetComponent<SoundButtonClick>()
            || std::find(switched.begin(), switched.end(), button) != switched.end())
            continue;
        go->AddComponent<SoundButtonClick>()->button = Engine::Ref<Engine::Button>(button);
        ++added;
    }
    return added;
}

Engine::Prefab::Builder WithButtonSounds(Engine::Prefab::Builder build)
{
    return [build = std::move(build)](Engine::GameObject& root) {
        if (build)
            build(root);
        AddButtonSounds(root);
    };
}

} // namespace TernFramework::Core
