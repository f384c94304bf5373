/*
 * Fills the runtime's tables with what the game can open later, in a single call made before boot.
 * The sound and video steps are handed the resource registry directly, and both parameters go on
 * unchanged to the launcher scene.
 */
#include "content/scenes/GameContent.h"

#include "content/audio/SoundResources.h"
#include "content/level/LevelContent.h"
#include "content/roles/RoleModels.h"
#include "content/scenes/GameScene.h"
#include "content/scenes/LauncherScene.h"
#include "content/scenes/ScreenTemplates.h"
#include "content/services/ServiceContent.h"
#include "content/ui/ToastTemplate.h"
#include "framework/audio/LocalizationManager.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/SaveProblemNotice.h"
#include "platform/video/VideoClip.h"

namespace Content {

void RegisterGameContent(bool autoStart, const std::string& sandboxScene)
{
    // A current runtime must exist before this call.
    auto& resources = Engine::Runtime::Current()->resources();
    RegisterSoundResources(resources);
    RegisterRoleModels(DecorateLevelRole);
    RegisterSkinPictures();
    RegisterLevelContent();
    Engine::RegisterVideoClips(resources);
    RegisterScreenTemplates();
    RegisterToastTemplate();
    // A callable, so the text is looked up when asked for, not during registration.
    Engine::SaveProblemNotice::textSource
        = [] { return Tern::Localization::LocalizationManager::TextOr("toast_save_failed", ""); };
    RegisterServiceTemplates();
    RegisterServiceSandboxes();
    RegisterLauncherScene(sandboxScene, autoStart);
    RegisterGameScenes();
}

} // namespace Content
