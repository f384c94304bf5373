/*
 * Builds, switches and tears down the tree of game objects. Each object is owned by its parent's
 * child list or, at the top, by its scene's root list, and owns its components in turn. Attaching
 * a behaviour or changing the active state leads to lifecycle hooks, and these run game code that
 * may change the tree in the middle of a loop. Destroy only marks and queues, while
 * DestroyImmediate runs the hooks over the whole subtree first and frees it afterwards.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Component.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Transform.h"
#include "platform/engine/detail/BehaviourRegistry.h"
#include "platform/engine/detail/Lifecycle.h"
#include "platform/engine/detail/RuntimeAccess.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name)
{
    name_ = std::move(name);
}

GameObject::~GameObject()
{
    // Children go first, then components in reverse order of addition (the Transform last).
    children_.clear();
    // Popping one at a time fixes the order, so a component's destructor runs while those added
    // before it still exist.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string name)
{
    Runtime* rt = detail::RequireRuntime("GameObject::Create('" + name + "')");
    if (!rt)
        return nullptr;
    Scene* scene = rt->scenes().creationScene();
    std::unique_ptr<GameObject> object(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = scene;
    // The Transform is added before the object is handed out, which puts it first in the component
    // list and so last in destruction.
    raw->transform_ = raw->AddComponent<Transform>();
    scene->roots_.push_back(std::move(object));
    return raw;
}

GameObject* GameObject::Create(std::string name, Transform* parent)
{
    GameObject* object = Create(std::move(name));
    // The object starts as a root of the creation scene and moves from there; with a null parent
    // it stays a root.
    if (object && parent)
        object->transform()->SetParent(parent, false);
    return object;
}

Scene* GameObject::scene() const
{
    return scene_;
}

void GameObject::SetLayer(int layer)
{
    // A layer out of range is logged and the old one kept.
    if (layer < 0 || layer > 31) {
        Log::Error("GameObject '" + name_ + "': layer " + std::to_string(layer) + " is outside 0..31");
        return;
    }
    layer_ = layer;
}

bool GameObject::activeInHierarchy() const
{
    // One inactive ancestor is enough to make the object inactive, whatever its own flag says.
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_)
            return false;
    return true;
}

void GameObject::SetActive(bool value)
{
    if (activeSelf_ == value)
        return;
    // Hooks follow the effective state, not the flag. Under an inactive parent both values are
    // false, so only the flag changes, and ActivateSubtree reaches this object once the parent is
    // switched on.
    const bool was = activeInHierarchy();
    activeSelf_ = value;
    const bool now = activeInHierarchy();
    if (was && !now)
        DeactivateSubtree();
    else if (!was && now)
        ActivateSubtree();
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component* raw = component.get();
    // The owner and the name are set before any hook can run, since Awake may use both. The
    // qualified SetName call skips Component's override.
    raw->gameObject_ = this;
    raw->Object::SetName(name_);
    components_.push_back(std::move(component));
    auto* behaviour = ObjectCast<Behaviour>(raw);
    if (!behaviour)
        return;
    Runtime* rt = detail::RequireRuntime("AddComponent<" + raw->TypeName() + "> on '" + name_ + "'");
    if (!rt)
        return; // an inert component: nothing will ever call it
    auto& registry = detail::RuntimeAccess::Behaviours(*rt);
    registry.Register(behaviour);
    // A behaviour on an inactive object is registered but not activated; ActivateSubtree does that
    // later.
    if (!activeInHierarchy())
        return;
    // While the registry is building, the object rather than the single behaviour is handed over
    // for later activation.
    if (registry.building()) {
        registry.DeferActivation(this);
        return;
    }
    detail::Lifecycle::Activate(*behaviour);
}

void GameObject::ActivateSubtree()
{
    if (!activeInHierarchy() || IsDestroying())
        return;
    Runtime* rt = Runtime::Current();
    if (!rt)
        return;
    auto& registry = detail::RuntimeAccess::Behaviours(*rt);
    if (registry.building()) {
        registry.DeferActivation(this);
        return;
    }
    Ref<GameObject> self(this);
    // Index loops: Awake may add components or children.
    for (size_t i = 0; i < components_.size() && self && activeInHierarchy(); ++i) {
        auto* b = ObjectCast<Behaviour>(components_[i].get());
        if (b && !b->IsDestroying())
            detail::Lifecycle::Activate(*b);
    }
    // Children switched off by their own flag are skipped with everything below them. If a hook
    // has meanwhile turned this object off, the check at the top of each child's call ends it
    // there.
    for (size_t i = 0; self && i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->ActivateSubtree();
}

void GameObject::DeactivateSubtree()
{
    // A hook may delete this object, so self is tested before the lists are touched on each round.
    Ref<GameObject> self(this);
    for (size_t i = 0; self && i < components_.size(); ++i)
        if (auto* b = ObjectCast<Behaviour>(components_[i].get()))
            detail::Lifecycle::Disable(*b, true);
    for (size_t i = 0; self && i < children_.size(); ++i)
        if (children_[i]->activeSelf_)
            children_[i]->DeactivateSubtree();
}

// Lists a parent before its children, which is also the order in which RunDestruction calls the
// hooks.
void GameObject::CollectSubtree(std::vector<GameObject*>& out)
{
    out.push_back(this);
    for (auto& child : children_)
        child->CollectSubtree(out);
}

void GameObject::RunDestruction()
{
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    // The whole subtree is marked before the first hook runs, so a hook that calls Destroy on an
    // object in it finds the mark and nothing is queued twice.
    for (GameObject* o : subtree)
        o->Life()->destroying = true;
    // Index loops: a hook may add components; the subtree itself is kept alive by the
    // destroying mark (deletion waits for the caller).
    for (GameObject* o : subtree) {
        // This pass disables the behaviours of the whole subtree before the next one destroys any,
        // so OnDestroy does not run while a sibling or child still waits for its OnDisable.
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            c->Life()->destroying = true;
            if (auto* b = ObjectCast<Behaviour>(c))
                detail::Lifecycle::Disable(*b, true);
        }
    }
    for (GameObject* o : subtree)
        for (size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = ObjectCast<Behaviour>(o->components_[i].get()))
                detail::Lifecycle::Destroy(*b);
}

// Erasing the entry deletes the component. One that is already gone from the list is ignored, so a
// hook may have removed it earlier.
void GameObject::RemoveComponent(Component* component)
{
    auto it = std::find_if(components_.begin(), components_.end(),
        [&](const std::unique_ptr<Component>& c) { return c.get() == component; });
    if (it != components_.end())
        components_.erase(it);
}

// Hands ownership of the subtree to the caller, who must attach it again or let it be deleted.
// Null means the object was not in its owner's list, and nothing has changed.
std::unique_ptr<GameObject> GameObject::DetachFromOwner()
{
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it
        = std::find_if(list.begin(), list.end(), [&](const std::unique_ptr<GameObject>& o) { return o.get() == this; });
    if (it == list.end())
        return nullptr;
    // The pointer is moved out first, as erasing the entry while it still owned the object would
    // delete it.
    std::unique_ptr<GameObject> self = std::move(*it);
    list.erase(it);
    parent_ = nullptr;
    return self;
}

// Takes over a detached subtree. With a parent given, the scene comes from that parent and
// newScene is not used. An index past the end appends: 9 in a list of 3 becomes 3.
void GameObject::AttachTo(GameObject* newParent, Scene* newScene, std::unique_ptr<GameObject> self, size_t index)
{
    auto& list = newParent ? newParent->children_ : newScene->roots_;
    index = std::min(index, list.size());
    parent_ = newParent;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), std::move(self));
    SetSceneRecursive(newParent ? newParent->scene_ : newScene);
    // The world pose depends on the parent, so values worked out under the old one no longer hold.
    if (transform_)
        transform_->InvalidateWorld(true);
}

void GameObject::SetSceneRecursive(Scene* scene)
{
    scene_ = scene;
    for (auto& child : children_)
        child->SetSceneRecursive(scene);
}

// The replacement takes over the local pose and the old Transform's slot, so the component order,
// and with it the order of destruction, stays the same.
void GameObject::SwapTransform(std::unique_ptr<Transform> replacement)
{
    auto it = std::find_if(components_.begin(), components_.end(),
        [&](const std::unique_ptr<Component>& c) { return c.get() == transform_; });
    if (it == components_.end() || !replacement)
        return;
    replacement->SetLocalPosition(transform_->localPosition());
    replacement->SetLocalRotation(transform_->localRotation());
    replacement->SetLocalScale(transform_->localScale());
    replacement->gameObject_ = this;
    replacement->Object::SetName(name_);
    // Redirected before the assignment below deletes the old Transform, so transform_ does not
    // dangle.
    transform_ = replacement.get();
    *it = std::move(replacement); // the old Transform goes here
}

GameObject* GameObject::GetChild(size_t index) const
{
    return index < children_.size() ? children_[index].get() : nullptr;
}

void GameObject::SendMessage(std::string_view method, const std::any& value, SendMessageOptions options)
{
    bool received = false;
    Ref<GameObject> self(this);
    // ReceiveMessage stands left of the "or", so later behaviours still get the message after one
    // has handled it.
    for (size_t i = 0; self && i < components_.size(); ++i)
        if (auto* b = ObjectCast<Behaviour>(components_[i].get()))
            received = b->ReceiveMessage(method, value) || received;
    if (!received && options == SendMessageOptions::RequireReceiver)
        Log::Error("SendMessage " + std::string(method) + " has no receiver on '" + name_ + "'");
}

GameObject* GameObject::Find(std::string_view name)
{
    Runtime* rt = Runtime::Current();
    if (!rt)
        return nullptr;
    GameObject* found = nullptr;
    // The first match in the walk wins. The callback cannot stop the walk, so later objects fail
    // the cheap test on found; the climb through the parents comes last.
    rt->scenes().ForEachObject([&](GameObject& o) {
        if (!found && o.name() == name && o.activeInHierarchy())
            found = &o;
    });
    return found;
}

void Destroy(Object* object)
{
    if (!object || object->IsDestroying())
        return;
    if (ObjectCast<Transform>(object)) {
        Log::Error("Destroying the Transform of '" + object->name() + "' is not allowed; destroy the object");
        return;
    }
    Runtime* rt = detail::RequireRuntime("Destroy('" + object->name() + "')");
    if (!rt)
        return;
    // Set only once a runtime is known, so a failed call leaves the object unmarked and a later
    // one can still succeed. From here on further Destroy calls return early.
    object->Life()->destroying = true;
    detail::RuntimeAccess::Behaviours(*rt).QueueDestroy(object);
}

// The destroying mark is not tested here, so an object already marked by Destroy still goes
// through.
void DestroyImmediate(Object* object)
{
    if (!object)
        return;
    if (auto* go = ObjectCast<GameObject>(object)) {
        // Hooks run before the detach and so still see the object under its parent and in its
        // scene.
        go->RunDestruction();
        auto self = go->DetachFromOwner();
        return; // `self` goes out of scope: the subtree is deleted here
    }
    auto* component = ObjectCast<Component>(object);
    if (!component || ObjectCast<Transform>(component) || !component->gameObject())
        return;
    object->Life()->destroying = true;
    GameObject* owner = component->gameObject();
    // The hooks below may delete the owner and the component with it; then there is nothing left
    // to remove.
    Ref<GameObject> ownerAlive(owner);
    if (auto* b = ObjectCast<Behaviour>(component)) {
        detail::Lifecycle::Disable(*b, true);
        detail::Lifecycle::Destroy(*b);
    }
    if (ownerAlive)
        owner->RemoveComponent(component);
}

void DontDestroyOnLoad(GameObject* object)
{
    if (!object)
        return;
    // Only roots sit in a scene's own list, so the whole tree around the object moves, not just
    // the object.
    GameObject* root = object;
    while (root->parent())
        root = root->parent();
    Runtime* rt = detail::RequireRuntime("DontDestroyOnLoad('" + object->name() + "')");
    if (!rt)
        return;
    Scene& keep = rt->scenes().keepAlive();
    // A tree already kept returns here and holds its place among the roots.
    if (root->scene() == &keep)
        return;
    auto self = root->DetachFromOwner();
    if (self)
        root->AttachTo(nullptr, &keep, std::move(self), keep.rootCount());
}

} // namespace Engine
