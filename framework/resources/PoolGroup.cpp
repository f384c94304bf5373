// Filling, handing out, taking back and clearing a pool group.
#include "framework/resources/PoolGroup.h"

#include "framework/core/TernDebug.h"
#include "framework/resources/PoolNode.h"
#include "framework/resources/ResManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Scene.h"

#include <algorithm>

namespace TernFramework::Core {
namespace {

// Pools copies of templates per path, moving each node between a free and a using list. LoadRes
// asks the resource manager for copies, which come back through OnLoad into the free list; Get
// moves one to the using list and activates it, and PoolNode::Recycle leads back into Recycle
// here. The node's path is the key into both maps, so it must not change while pooled. SetParent
// has to come before LoadRes, and Clear unsets the parent again.
bool Usable(const PoolNode* node)
{
    return node && !node->IsDestroying() && node->gameObject() && !node->gameObject()->IsDestroying();
}

// Counts usable nodes instead of taking the list's size, because handles of destroyed nodes stay
// listed until something drops them: three handles with one destroyed give 2. An unknown path
// gives 0.
size_t CountLive(const std::map<std::string, PoolGroup::NodeList, std::less<>>& data, std::string_view path)
{
    auto it = data.find(path);
    if (it == data.end())
        return 0;
    return static_cast<size_t>(std::count_if(
        it->second.begin(), it->second.end(), [](const Engine::Ref<PoolNode>& n) { return Usable(n.Get()); }));
}

bool InScene(const Engine::GameObject* object, const Engine::Scene& scene)
{
    return object && object->scene() == &scene;
}

} // namespace

std::shared_ptr<PoolGroup> PoolGroup::Create()
{
    return std::shared_ptr<PoolGroup>(new PoolGroup());
}

void PoolGroup::SetParent(Engine::Transform* _p)
{
    parent = _p;
}

void PoolGroup::LoadRes(std::string_view _path, int32_t _number)
{
    if (!parent) {
        TernDebug::Error("父容器为空！！！！！ 请设置");
        return;
    }
    ResManager* resManager = ResManager::instance.Get();
    if (!resManager) {
        TernDebug::Error("PoolGroup.LoadRes " + std::string(_path) + ": there is no resource manager");
        return;
    }
    // The group passes itself as the callback, so the copies are not here yet when this returns
    // unless the manager delivers at once; until OnLoad has run, Get finds nothing for a new path.
    resManager->LoadRes<Engine::Prefab>(_path, _number, this, true);
}

void PoolGroup::OnLoad(const std::string& path, const NotifyObject& _obj, const std::any&)
{
    NodeList& freeList = freeData[path];
    // Indexing creates the empty using list, so both maps know the path even when nothing usable
    // was delivered. Recycle relies on the free entry and ignores nodes whose path has none.
    usingData[path];
    Engine::GameObject* object = _obj.As<Engine::GameObject>();
    if (!object)
        return;
    Engine::Transform* home = parent.Get();
    if (!home) {
        TernDebug::Warnning(
            "PoolGroup: a copy of " + path + " arrived after the pool lost its parent; it is destroyed");
        Engine::Destroy(object);
        return;
    }
    PoolNode* node = object->GetComponent<PoolNode>();
    // A template without a PoolNode gets a plain one with the default life time; a subclass
    // already on the template is kept.
    if (!node)
        node = object->AddComponent<PoolNode>();
    node->manager = weak_from_this();
    node->path = path;
    object->transform()->SetParent(home);
    freeList.push_back(node);
    object->SetActive(false);
}

PoolNode* PoolGroup::Get(std::string_view _path)
{
    auto freeIt = freeData.find(_path);
    if (freeIt == freeData.end())
        return nullptr;
    NodeList& freeList = freeIt->second;
    while (!freeList.empty()) {
        Engine::Ref<PoolNode> ref = freeList.front();
        freeList.erase(freeList.begin());
        PoolNode* node = ref.Get();
        if (!Usable(node))
            continue; // destroyed behind the pool's back: dropped
        // The node is listed as in use before it is activated, so an OnActive that recycles it at
        // once finds it here and moves it back to the free list.
        usingData[freeIt->first].push_back(ref);
        node->Acitve();
        return node;
    }
    return nullptr;
}

// Moves the node from the using list to the free list; a node already free stays listed once.
// After one Get, the first call takes using from 1 to 0 and free from 0 to 1, and a second call
// changes neither count.
void PoolGroup::Recycle(PoolNode* _node, bool ChangeParent)
{
    if (!_node)
        return;
    auto freeIt = freeData.find(_node->path);
    if (freeIt == freeData.end())
        return;
    if (auto usingIt = usingData.find(_node->path); usingIt != usingData.end()) {
        NodeList& usingList = usingIt->second;
        auto found = std::find(usingList.begin(), usingList.end(), _node);
        if (found != usingList.end())
            usingList.erase(found);
    }
    NodeList& freeList = freeIt->second;
    if (std::find(freeList.begin(), freeList.end(), _node) == freeList.end())
        freeList.push_back(_node);
    if (ChangeParent)
        if (Engine::Transform* home = parent.Get())
            _node->transform()->SetParent(home);
}

void PoolGroup::RecycleUsing(bool ChangeParent)
{
    // The paths are copied first because a node's virtual Recycle can run code that alters
    // usingData, which would upset a direct walk over the map. Each path is looked up again for
    // the same reason.
    std::vector<std::string> paths;
    for (const auto& [path, list] : usingData)
        paths.push_back(path);
    for (const std::string& path : paths) {
        auto it = usingData.find(path);
        if (it == usingData.end())
            continue;
        // Works on a copy, since each Recycle erases its node from the list being emptied.
        const NodeList handedOut = it->second;
        for (const Engine::Ref<PoolNode>& ref : handedOut)
            if (PoolNode* node = ref.Get())
                node->Recycle(ChangeParent);
        // An override that skipped the base, or a node of another group, still ends free.
        it = usingData.find(path);
        if (it == usingData.end())
            continue;
        const NodeList left = it->second;
        for (const Engine::Ref<PoolNode>& ref : left)
            if (PoolNode* node = ref.Get())
                Recycle(node, ChangeParent);
        // What remains by now includes handles of destroyed nodes, which neither sweep could
        // recycle.
        if (it = usingData.find(path); it != usingData.end())
            it->second.clear();
    }
}

void PoolGroup::UsingLogic(float deltaTime)
{
    // A node whose life ends in this walk removes itself from logicData through PoolNode::Recycle
    // and ExitLogic, so the list has to allow removal while it is walked.
    logicData.Walk([&](const Engine::Ref<PoolNode>& ref) {
        if (PoolNode* node = ref.Get())
            node->Logic(deltaTime);
        else
            logicData.RemoveFirst(ref); // some dead entry; all of them go in time
        return true;
    });
}

void PoolGroup::JoinLogic(PoolNode* node)
{
    if (node)
        logicData.PushBack(node);
}

void PoolGroup::ExitLogic(PoolNode* node)
{
    if (node)
        logicData.RemoveFirst(node);
}

void PoolGroup::Clear(bool isDestory)
{
    for (auto* data : { &freeData, &usingData })
        for (auto& [path, list] : *data)
            for (const Engine::Ref<PoolNode>& ref : list)
                if (PoolNode* node = ref.Get()) {
                    // A forgotten node must not find its way back into a later pool of the same path.
                    node->manager.reset();
                    if (isDestory)
                        Engine::Destroy(node->gameObject());
                }
    freeData.clear();
    usingData.clear();
    logicData.Clear();
    // Without a parent, LoadRes refuses new requests, and copies still on their way are destroyed
    // in OnLoad instead of filling the cleared pool.
    parent.Reset();
}

size_t PoolGroup::FreeCount(std::string_view _path) const
{
    return CountLive(freeData, _path);
}
size_t PoolGroup::UsingCount(std::string_view _path) const
{
    return CountLive(usingData, _path);
}

// Removes the node from every list whatever its path, and all its logic entries, not just the
// first. With manager reset, a later PoolNode::Recycle still deactivates the object but no longer
// returns it here.
void PoolGroup::Forget(PoolNode* node)
{
    for (auto* data : { &freeData, &usingData })
        for (auto& [path, list] : *data)
            list.erase(std::remove(list.begin(), list.end(), node), list.end());
    logicData.RemoveIf([node](const Engine::Ref<PoolNode>& ref) { return ref == node; });
    node->manager.reset();
}

void PoolGroup::ForgetScene(const Engine::Scene& scene, bool rescueUsing)
{
    Engine::Transform* home = parent.Get();
    // Decided before any node is moved: a parent that goes with the scene cannot take in rescued
    // nodes.
    const bool parentGoes = home && InScene(home->gameObject(), scene);
    if (rescueUsing && home && !parentGoes) {
        // Collected first, because recycling edits the using lists walked here.
        std::vector<PoolNode*> stranded;
        for (auto& [path, list] : usingData)
            for (const Engine::Ref<PoolNode>& ref : list)
                if (PoolNode* node = ref.Get(); node && InScene(node->gameObject(), scene))
                    stranded.push_back(node);
        for (PoolNode* node : stranded) {
            node->Recycle(true);
            // Repeats the return for an override that skipped the base version; after a normal
            // Recycle the node is already in the free list and is not added twice. Both calls put
            // the object under the parent before the search below, which goes by each object's
            // scene.
            Recycle(node, true);
        }
    }
    // Free and using nodes still in the scene are gathered before Forget, which erases from these
    // same lists. Dead handles are dropped along the way.
    std::vector<PoolNode*> doomed;
    for (auto* data : { &freeData, &usingData })
        for (auto& [path, list] : *data) {
            for (const Engine::Ref<PoolNode>& ref : list)
                if (PoolNode* node = ref.Get(); node && InScene(node->gameObject(), scene))
                    doomed.push_back(node);
            list.erase(std::remove_if(list.begin(), list.end(), [](const Engine::Ref<PoolNode>& r) { return !r; }),
                list.end());
        }
    for (PoolNode* node : doomed)
        Forget(node);
    if (parentGoes)
        parent.Reset();
}

} // namespace TernFramework::Core
