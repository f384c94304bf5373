// The task logic's per-frame passes.
#include "framework/core/TaskLogic.h"

#include "framework/core/TernDebug.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"

#include <algorithm>

namespace TernFramework::Core {

// Drives actions, pending asynchronous operations and timed tasks from one call per frame. Actions
// and finished operations are handled even while paused; timed tasks are looked at only when the
// countdown in tick runs out. Callbacks may add or remove entries in the same lists, so the passes
// work on copies, take entries out before calling them, or search again afterwards.
void TaskLogic::Update()
{
    // The pass walks a copy and skips what left the list, so removals during the pass
    // never shift the walk. A nested Update (an action ticking the logic) uses its own.
    std::vector<std::shared_ptr<IAction>> local;
    // A nested call that refilled pass_ would invalidate the iterators of the outer loop.
    auto& pass = ticking_ ? local : pass_;
    const bool outer = !ticking_;
    ticking_ = true;
    pass.assign(actionList.begin(), actionList.end());
    for (auto& action : pass)
        if (std::find(actionList.begin(), actionList.end(), action) != actionList.end())
            action->Update();
    // Drops the extra references, so a removed action is not kept alive until the next frame.
    pass.clear();
    if (outer)
        ticking_ = false;

    CompleteAsyncOperations();

    if (status == 1) {
        tick -= Engine::Time::unscaledDeltaTime();
        if (tick <= 0) {
            CheckTasks();
            // Restarts from the full delay without carrying the overshoot: at 0.15 and frames of
            // 0.1 seconds, checks come every second frame.
            tick = checkDelay;
        }
    }
}

void TaskLogic::AddAction(std::shared_ptr<IAction> action)
{
    if (action)
        actionList.push_back(std::move(action));
}

void TaskLogic::RemoveAction(const IAction* action)
{
    auto it = std::find_if(actionList.begin(), actionList.end(), [&](auto& a) { return a.get() == action; });
    if (it != actionList.end())
        actionList.erase(it);
}

void TaskLogic::AddAsyncOperation(
    std::shared_ptr<Engine::AsyncOperation> op, std::function<void(Engine::AsyncOperation&)> callback)
{
    if (!op)
        return; // the engine has already reported why the load did not start
    asyncOperationNodes.push_back({ std::move(callback), std::move(op) });
}

void TaskLogic::CompleteAsyncOperations()
{
    for (size_t i = 0; i < asyncOperationNodes.size();) {
        if (!asyncOperationNodes[i].op->isDone()) {
            ++i;
            continue;
        }
        // Taken out first: the callback may add nodes.
        AsyncOperationNode node = std::move(asyncOperationNodes[i]);
        // The next node slides into position i, so i is not advanced.
        asyncOperationNodes.erase(asyncOperationNodes.begin() + static_cast<std::ptrdiff_t>(i));
        if (node.callback) {
            try {
                node.callback(*node.op);
            } catch (...) {
            }
        }
    }
}

int32_t TaskLogic::AddTask(std::string _data, float _time, std::function<void(TaskNode&)> callback)
{
    auto node = std::make_shared<TaskNode>();
    node->callback = std::move(callback);
    node->_data = std::move(_data);
    node->timestamp = Engine::Time::realtimeSinceStartup();
    node->time = _time;
    runingTask.push_back(std::move(node));
    // With three tasks the last gets 2; once the task at 0 is removed, that same task is at 1.
    return static_cast<int32_t>(runingTask.size()) - 1;
}

int32_t TaskLogic::AddTask(float _time, std::function<void(TaskNode&)> callback)
{
    return AddTask(std::string(), _time, std::move(callback));
}

void TaskLogic::RemoveTask(int32_t id, bool isComplete)
{
    if (id < 0 || id >= static_cast<int32_t>(runingTask.size())) {
        TernDebug::Warnning("RemoveTask: no task at position " + std::to_string(id));
        return;
    }
    // This copy keeps the node alive while its callback changes the list.
    std::shared_ptr<TaskNode> node = runingTask[static_cast<size_t>(id)];
    if (isComplete && node->callback)
        node->callback(*node);
    node->callback = nullptr;
    // Searched by pointer, since the callback may have shifted positions or already removed the
    // node.
    auto it = std::find(runingTask.begin(), runingTask.end(), node);
    if (it != runingTask.end())
        runingTask.erase(it);
}

void TaskLogic::CheckTasks()
{
    const float now = Engine::Time::realtimeSinceStartup();
    std::vector<std::shared_ptr<TaskNode>> due;
    // A task added at 10 with a delay of 2 is due from 12 on; a delay of zero or less is due at
    // the next check.
    for (auto& task : runingTask)
        if (task->time <= now - task->timestamp)
            due.push_back(task);
    for (auto& task : due) {
        // Empty when an earlier callback in this pass removed the task through RemoveTask.
        if (task->callback) {
            // Moved out before the call, so a RemoveTask from inside the callback cannot run it a
            // second time.
            auto callback = std::move(task->callback);
            task->callback = nullptr;
            callback(*task);
        }
        auto it = std::find(runingTask.begin(), runingTask.end(), task);
        if (it != runingTask.end())
            runingTask.erase(it);
    }
}

} // namespace TernFramework::Core
