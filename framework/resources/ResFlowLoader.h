// A batched pre-load: a list of steps loaded one after another through the resource
// manager (optionally into a pool), reporting per object, per step and at the end.
//
// A flow follows the bus channel Msg_Resouce_Load from Begin to its end and counts every
// post whose command is the current step's path, whoever requested it. It is used once.
//
// Lifetime: a flow owned by a std::shared_ptr keeps itself alive while it runs (its bus
// handler holds it), so a caller may start it and let go. A flow owned otherwise must
// outlive its run; destroying it removes its handler, and the flow just stops.
#pragma once

#include "framework/resources/IResFlowLoaderCallback.h"
#include "framework/resources/ResFlowNode.h"
#include "framework/resources/detail/ReceiverHandle.h"
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TernFramework::Core {

class NotifyEvent;

class ResFlowLoader : public std::enable_shared_from_this<ResFlowLoader> {
public:
    std::vector<std::unique_ptr<ResFlowNode>> resFlowNodes;
    int32_t id = 0;
    std::function<void()> callback;
    std::string currentPath;
    int32_t currentCount = 0;
    bool isPool = false;
    // May also be set directly before Begin. A receiver that is destroyed while the flow
    // runs is no longer called; the flow itself goes on.
    detail::ReceiverHandle<IResFlowLoaderCallback> flowLoaderCallback;
    Engine::Ref<Engine::Transform> currentParent;

    ResFlowLoader() = default;
    explicit ResFlowLoader(IResFlowLoaderCallback* _callback)
        : flowLoaderCallback(_callback)
    {
    }
    ~ResFlowLoader();
    ResFlowLoader(const ResFlowLoader&) = delete;
    ResFlowLoader& operator=(const ResFlowLoader&) = delete;

    // Appends a step and returns it, so the caller may set its data. The reference stays
    // valid while the flow lives.
    ResFlowNode& Add(std::string_view _path, int32_t count, int32_t frameLoad, bool _isInPool = false,
        Engine::Transform* _parent = nullptr, bool _isDestoryPool = true, bool _isInstantiate = true);
    void Add(const std::vector<ResFlowNode>& nodes);

    // Starts step 0; with no steps the flow ends at once. `action` runs once at the end,
    // after OnAllComplete.
    void Begin(std::function<void()> action);

    [[nodiscard]] bool running() const { return running_; }

private:
    void StartStep(int32_t index);
    void OnMsg(NotifyEvent* evt);
    void End();
    void StopListening();

    bool running_ = false;
    bool listening_ = false;
    bool selfHeld_ = false;
};

} // namespace TernFramework::Core
