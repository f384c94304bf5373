// The audio kit's start-up and per-frame work, given to the framework root's hooks.
#include "framework/audio/AudioKitRegistration.h"

#include "framework/audio/AudioManager.h"
#include "framework/core/FrameworKits.h"
#include "framework/core/ManagerHelper.h"

namespace TernFramework::Core {

void RegisterAudioKit()
{
    AudioKit::init = [](AudioKit& kit, Engine::GameObject& root) {
        AudioManager* manager = ManagerHelper::AcitveManager<AudioManager>(&root);
        AudioManager::instance = manager;
        kit.manager = manager;
        manager->Init();
    };
    AudioKit::update = [](AudioKit& kit, float deltaTime) {
        if (AudioManager* manager = kit.manager.Get())
            manager->Logic(deltaTime);
    };
}

} // namespace TernFramework::Core
