/*
 * Registers the "Launcher" builder, which makes the framework root and then takes one of two ways:
 * with a scene name it adds a launcher that is told that name, without one it creates the lasting
 * data and haptics objects, the services, the model stage and the boot component.
 */
#include "content/scenes/LauncherScene.h"

#include "content/level/LevelContent.h"
#include "content/services/ServiceContent.h"
#include "content/ui/ModelStage.h"
#include "framework/audio/VibrationController.h"
#include "framework/core/FrameworkLauncher.h"
#include "framework/core/FrameworkMain.h"
#include "framework/ui/UIPlacement.h"
#include "game/data/GameDataHelper.h"
#include "game/flow/GameEnter.h"
#include "game/roles/PoolNode_Role.h"
#include "game/roles/RoleManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"

namespace Content {
namespace {

// The prize notice shows a won skin standing on the model stage, at the size the level
// gives the player: the root at the player's scale, the body inside it enlarged.
void BuildGameModelStage()
{
    BuildModelStage(RoleAuthoredHeight * LevelRoleBodyScale * RoleManager::PlayerScale, Engine::Color { 0, 0, 0, 0 });
    TernFramework::Core::UIObjectRender::IsCharacterNode
        = [](TernFramework::Core::PoolNode& node) { return dynamic_cast<PoolNode_Role*>(&node) != nullptr; };
}

} // namespace

void RegisterLauncherScene(std::string nextScene, bool autoStart)
{
    // The builder runs after this function has returned, so it captures the scene name and the
    // flag by value.
    Engine::Runtime::Require("content registration")
        .scenes()
        .Register("Launcher", [nextScene, autoStart](Engine::Scene&) {
            Engine::GameObject::Create("FrameworkMain")->AddComponent<TernFramework::Core::FrameworkMain>();
            if (!nextScene.empty()) {
                auto* launcher
                    = Engine::GameObject::Create("Launcher")->AddComponent<TernFramework::Core::FrameworkLauncher>();
                launcher->LauncheScene = nextScene;
                // Leaving here means a sandbox gets no data holder, haptics, services or model
                // stage from this builder.
                return;
            }
            Engine::GameObject* data = Engine::GameObject::Create("GameDataHelper");
            data->AddComponent<GameDataHelper>();
            Engine::DontDestroyOnLoad(data);
            Engine::GameObject* haptics = Engine::GameObject::Create("Haptics");
            haptics->AddComponent<TernFramework::Core::VibrationController>();
            Engine::DontDestroyOnLoad(haptics);
            AddServiceObjects();
            BuildGameModelStage();
            // The flag is written once the component exists, so code run during AddComponent still
            // sees its default.
            Engine::GameObject::Create("GameEnter")->AddComponent<GameEnter>()->auto_ = autoStart;
        });
}

} // namespace Content
