// The bus and task kits, and the root object lookup shared by the hooked kits.
#include "framework/core/FrameworKits.h"

#include "framework/core/FrameworkMain.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/TaskLogic.h"
#include "framework/core/TernDebug.h"

namespace TernFramework::Core {

// Finds the root object for the hooked kits and sets up the bus and the task logic. TaskKit
// creates the task logic in OnInit and drives it from OnUpdate, ignoring the frame time it is
// given.
Engine::GameObject* detail::FrameworkRootObject()
{
    FrameworkMain* root = FrameworkMain::instance;
    if (!root || !root->gameObject()) {
        TernDebug::Error("A framework kit was initialised without a framework root");
        return nullptr;
    }
    return root->gameObject();
}

void EventKit::OnInit()
{
    (void)NotifacitionManager::getInstance();
}

void TaskKit::OnInit()
{
    TaskLogic::Instance = std::make_shared<TaskLogic>();
    // Ownership is shared, so resetting TaskLogic::Instance leaves this kit ticking the same
    // object.
    timerTask = TaskLogic::Instance;
    if (FrameworkMain::instance)
        timerTask->checkDelay = FrameworkMain::instance->task_tick;
}

void TaskKit::OnUpdate(float)
{
    if (timerTask)
        timerTask->Update();
}

} // namespace TernFramework::Core
