#include "content/scenes/GameContent.h"

#include "content/audio/SoundResources.h"
#include "content/roles/RoleModels.h"
#include "content/scenes/LauncherScene.h"
#include "platform/engine/Runtime.h"

namespace Content {

void RegisterGameContent(bool autoStart, const std::string& sandboxScene)
{
    auto& resources = Engine::Runtime::Current()->resources();
    RegisterSoundResources(resources);
    RegisterRoleModels();
    RegisterSkinPictures();
    RegisterLauncherScene(sandboxScene, autoStart);
}

} // namespace Content
