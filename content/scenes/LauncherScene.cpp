#include "content/scenes/LauncherScene.h"

#include "framework/core/FrameworkLauncher.h"
#include "framework/core/FrameworkMain.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Content {

void RegisterLauncherScene(std::string nextScene)
{
    Engine::Runtime::Require("content registration").scenes().Register("Launcher", [nextScene](Engine::Scene&) {
        Engine::GameObject::Create("FrameworkMain")->AddComponent<TernFramework::Core::FrameworkMain>();
        auto* launcher = Engine::GameObject::Create("Launcher")->AddComponent<TernFramework::Core::FrameworkLauncher>();
        launcher->LauncheScene = nextScene;
    });
}

} // namespace Content
