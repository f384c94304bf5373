// The pool and resource kits' start-up and per-frame work, given to the root's hooks.
#include "framework/resources/ResourcesKitRegistration.h"

#include "framework/core/FrameworKits.h"
#include "framework/core/ManagerHelper.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/ResManager.h"

namespace TernFramework::Core {

// Fills the static init and update hooks of the pool and resource kits. Each init stores its
// manager in the global instance and in the kit; each update goes through the kit's own reference
// and does nothing when that is empty.
void RegisterPoolKit()
{
    PoolKit::init = [](PoolKit& kit, Engine::GameObject& root) {
        PoolManager* manager = ManagerHelper::AcitveManager<PoolManager>(&root);
        PoolManager::instance = manager;
        kit.poolManager = manager;
    };
    PoolKit::update = [](PoolKit& kit, float deltaTime) {
        if (PoolManager* manager = kit.poolManager.Get())
            manager->UsingLogic(deltaTime);
    };
}

void RegisterResourceKit()
{
    ResourceKit::init = [](ResourceKit& kit, Engine::GameObject& root) {
        ResManager* manager = ManagerHelper::AcitveManager<ResManager>(&root);
        ResManager::instance = manager;
        kit.resManager = manager;
        manager->Init();
    };
    // Requests load without this hook, but their instances are handed out only by Logic, so
    // delivery depends on it running.
    ResourceKit::update = [](ResourceKit& kit, float) {
        if (ResManager* manager = kit.resManager.Get())
            manager->Logic();
    };
}

} // namespace TernFramework::Core
