// Steps of a flow: requesting each step, counting its deliveries on the bus, and the end.
#include "framework/resources/ResFlowLoader.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/core/TernDebug.h"
#include "framework/resources/PoolManager.h"
#include "framework/resources/ResManager.h"
#include "platform/engine/GameObject.h"

#include <exception>

namespace TernFramework::Core {

ResFlowLoader::~ResFlowLoader()
{
    // A self-held flow only dies once the bus has let go of its handler (or the bus
    // itself is going), so there is nothing to remove and the bus must not be touched.
    if (!selfHeld_)
        StopListening();
}

ResFlowNode& ResFlowLoader::Add(std::string_view _path, int32_t count, int32_t frameLoad, bool _isInPool,
    Engine::Transform* _parent, bool _isDestoryPool, bool _isInstantiate)
{
    auto node = std::make_unique<ResFlowNode>();
    node->path = std::string(_path);
    node->count = count;
    node->frameLoad = frameLoad;
    node->isPoolNode = _isInPool;
    node->poolParent = _parent;
    node->isDestoryPool = _isDestoryPool;
    node->isInstantiate = _isInstantiate;
    resFlowNodes.push_back(std::move(node));
    return *resFlowNodes.back();
}

void ResFlowLoader::Add(const std::vector<ResFlowNode>& nodes)
{
    for (const ResFlowNode& node : nodes)
        resFlowNodes.push_back(std::make_unique<ResFlowNode>(node));
}

void ResFlowLoader::Begin(std::function<void()> action)
{
    const std::shared_ptr<ResFlowLoader> keep = weak_from_this().lock();
    callback = std::move(action);
    if (!listening_) {
        // A shared flow is held by its handler until it ends, as a caller may let go of it.
        EventListenerDelegate::Function handler;
        selfHeld_ = static_cast<bool>(keep);
        if (keep)
            handler = [self = keep](NotifyEvent* evt) { self->OnMsg(evt); };
        else
            handler = [this](NotifyEvent* evt) { OnMsg(evt); };
        NotifacitionManager::AddObserver(
            NotifyType::Msg_Resouce_Load, EventListenerDelegate::FromCallable(this, handler));
        listening_ = true;
    }
    running_ = true;
    id = 0;
    StartStep(id);
}

void ResFlowLoader::StartStep(int32_t index)
{
    // Steps with nothing to load complete at once; the loop keeps that from recursing.
    id = index;
    for (;; index = ++id) {
        if (index < 0 || index >= static_cast<int32_t>(resFlowNodes.size())) {
            End();
            return;
        }
        const ResFlowNode& node = *resFlowNodes[static_cast<size_t>(index)];
        currentPath = node.path;
        currentCount = node.count;
        currentParent = node.poolParent;
        isPool = node.isPoolNode;
        ResManager* resManager = ResManager::instance.Get();
        if (resManager)
            resManager->frameLoadNum = node.frameLoad;
        if (currentCount > 0)
            break;
        if (IResFlowLoaderCallback* receiver = flowLoaderCallback.Get())
            receiver->OnStepComplete(currentPath);
    }

    const ResFlowNode& node = *resFlowNodes[static_cast<size_t>(id)];
    if (!isPool) {
        if (ResManager* resManager = ResManager::instance.Get())
            resManager->LoadRes(node.path, node.count, nullptr, node.isInstantiate, node.data);
        else
            TernDebug::Error("ResFlowLoader " + node.path + ": there is no resource manager");
        return;
    }
    PoolManager* pools = PoolManager::instance.Get();
    if (!pools) {
        TernDebug::Error("ResFlowLoader " + node.path + ": there is no pool manager");
        return;
    }
    PoolGroup& group = pools->Group(node.isDestoryPool);
    group.SetParent(node.poolParent.Get());
    group.LoadRes(node.path, node.count);
}

void ResFlowLoader::OnMsg(NotifyEvent* evt)
{
    if (!running_ || !evt || evt->Cmd != currentPath)
        return;
    --currentCount;
    if (!isPool)
        if (auto* object = evt->GameObj.As<Engine::GameObject>())
            object->transform()->SetParent(currentParent.Get(), true);

    // A receiver's error still reaches the poster (the resource manager logs it per
    // request), but only after the flow has moved on, so a failing receiver cannot stall it.
    std::exception_ptr failure;
    if (IResFlowLoaderCallback* receiver = flowLoaderCallback.Get()) {
        try {
            receiver->OnObjectLoad(
                evt->GameObj, currentPath, currentCount, resFlowNodes[static_cast<size_t>(id)]->data);
        } catch (...) {
            failure = std::current_exception();
        }
    }
    if (running_ && currentCount <= 0) {
        if (IResFlowLoaderCallback* receiver = flowLoaderCallback.Get())
            receiver->OnStepComplete(currentPath);
        ++id;
        StartStep(id);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void ResFlowLoader::End()
{
    const std::shared_ptr<ResFlowLoader> keep = weak_from_this().lock();
    running_ = false;
    if (IResFlowLoaderCallback* receiver = flowLoaderCallback.Get())
        receiver->OnAllComplete();
    std::function<void()> action = std::move(callback);
    callback = nullptr;
    if (action)
        action();
    StopListening();
}

void ResFlowLoader::StopListening()
{
    if (!listening_)
        return;
    listening_ = false;
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_Resouce_Load, EventListenerDelegate::FromCallable(this, [](NotifyEvent*) {}));
}

} // namespace TernFramework::Core
