// The task logic ticked by the task kit: per-frame actions (sequences), pending
// asynchronous scene loads, and timed tasks checked every checkDelay seconds while
// running. Time stamps are real time since start; the tick reads the frame's times
// from the engine. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class AsyncOperation;
}

namespace TernFramework::Core {

class IAction {
public:
    virtual ~IAction() = default;
    virtual void Update() = 0;
    virtual void Init() = 0;
    virtual void Destory() = 0;
};

class TaskNode {
public:
    std::function<void(TaskNode&)> callback;
    std::string _data;
    float timestamp = 0; // real time when added
    float time = 0; // delay in seconds
};

class AsyncOperationNode {
public:
    std::function<void(Engine::AsyncOperation&)> callback;
    std::shared_ptr<Engine::AsyncOperation> op;
};

class TaskLogic {
public:
    // Created by the task kit; shared with it.
    static inline std::shared_ptr<TaskLogic> Instance;

    float checkDelay = 0.15f;
    float tick = 0;
    std::vector<std::shared_ptr<TaskNode>> runingTask;
    std::vector<std::shared_ptr<IAction>> actionList;
    std::vector<AsyncOperationNode> asyncOperationNodes;
    int32_t status = 0; // 1 running, 0 paused (timed tasks only)

    // Actions in registration order (one removing itself does not make the next one be
    // passed over; actions added meanwhile tick from the next frame), then finished
    // asynchronous operations, then, while running, the timed-task countdown.
    void Update();

    void AddAction(std::shared_ptr<IAction> action);
    // Removes the first occurrence.
    void RemoveAction(const IAction* action);

    // The callback runs once the operation is done; its exceptions are swallowed.
    void AddAsyncOperation(
        std::shared_ptr<Engine::AsyncOperation> op, std::function<void(Engine::AsyncOperation&)> callback);

    // Returns the task's position, valid only until the next removal.
    int32_t AddTask(std::string _data, float _time, std::function<void(TaskNode&)> callback);
    int32_t AddTask(float _time, std::function<void(TaskNode&)> callback);
    void RemoveTask(int32_t id, bool isComplete);

    void Pause() { status = 0; }
    void Resume() { status = 1; }

private:
    void CompleteAsyncOperations();
    void CheckTasks();

    std::vector<std::shared_ptr<IAction>> pass_; // reused each frame
    bool ticking_ = false;
};

} // namespace TernFramework::Core
