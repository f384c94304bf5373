/*
 * Registers the number text kinds and fills the UI kit's two hooks: init obtains both managers
 * from the root and initialises the screen manager before the toast manager, and update steps the
 * screen manager.
 */
#include "framework/ui/UIKitRegistration.h"

#include "framework/core/FrameworKits.h"
#include "framework/core/ManagerHelper.h"
#include "framework/ui/NumberText.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITostaManager.h"

namespace TernFramework::Core {

void RegisterUIKit()
{
    RegisterNumberTextKinds();
    UIKit::init = [](UIKit& kit, Engine::GameObject& root) {
        UIManager* manager = ManagerHelper::AcitveManager<UIManager>(&root);
        // Published before Init, so code that Init reaches can already find the manager.
        UIManager::instance = manager;
        kit.manager = manager;
        manager->Init();
        UITostaManager* toasts = ManagerHelper::AcitveManager<UITostaManager>(&root);
        UITostaManager::instance = toasts;
        kit.tostaManager = toasts;
        toasts->Init();
    };
    UIKit::update = [](UIKit& kit, float) {
        if (UIManager* manager = kit.manager.Get())
            manager->Logic();
    };
}

} // namespace TernFramework::Core
