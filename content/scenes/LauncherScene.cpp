#include "content/scenes/LauncherScene.h"

#include "content/services/ServiceContent.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/FrameworkLauncher.h"
#include "framework/core/FrameworkMain.h"
#include "game/data/GameDataHelper.h"
#include "game/flow/GameEnter.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Content {

void RegisterLauncherScene(std::string nextScene, bool autoStart)
{
    Engine::Runtime::Require("content registration")
        .scenes()
        .Register("Launcher", [nextScene, autoStart](Engine::Scene&) {
            Engine::GameObject::Create("FrameworkMain")->AddComponent<TernFramework::Core::FrameworkMain>();
            if (!nextScene.empty()) {
                auto* launcher
                    = Engine::GameObject::Create("Launcher")->AddComponent<TernFramework::Core::FrameworkLauncher>();
                launcher->LauncheScene = nextScene;
                return;
            }
            Engine::GameObject* data = Engine::GameObject::Create("GameDataHelper");
            data->AddComponent<GameDataHelper>();
            Engine::DontDestroyOnLoad(data);
            Engine::GameObject* haptics = Engine::GameObject::Create("Haptics");
            haptics->AddComponent<TernFramework::Core::VibrationController>();
            Engine::DontDestroyOnLoad(haptics);
            AddServiceObjects();
            Engine::GameObject::Create("GameEnter")->AddComponent<GameEnter>()->auto_ = autoStart;
        });
}

} // namespace Content
