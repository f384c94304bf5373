// The data kit's start-up work, given to the framework root's hooks.
#include "framework/data/DataKitRegistration.h"

#include "framework/core/FrameworKits.h"
#include "framework/core/ManagerHelper.h"
#include "framework/data/DataManager.h"

namespace TernFramework::Core {

void RegisterDataKit()
{
    DataKit::init = [](DataKit& kit, Engine::GameObject& root) {
        DataManager* manager = ManagerHelper::AcitveManager<DataManager>(&root);
        DataManager::instance = manager;
        kit.dataManager = manager;
        manager->Create();
    };
}

} // namespace TernFramework::Core
