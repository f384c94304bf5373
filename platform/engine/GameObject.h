// GameObject: a named node of the scene hierarchy with a Transform and components.
//
// Ownership: a scene owns its root objects; an object owns its children and its
// components. Destroy() is deferred to the end of the frame; Ref<T> handles read as
// null from then on. Objects are created active, as roots of the scene being built or
// of the active scene.
#pragma once

#include "platform/engine/Object.h"

#include <any>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace Engine {

class Component;
class Behaviour;
class Transform;
class Scene;
namespace detail {
class BehaviourRegistry;
// Components are only declared here; the conversion waits for the template's use.
template <class T, class C> const Object* AsObject(const C* c)
{
    return c;
}
} // namespace detail

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

class GameObject final : public Object {
public:
    // A new root object in the scene being built, or else the active scene.
    static GameObject* Create(std::string name = "GameObject");
    // A new object under parent (which keeps its world pose at identity locally).
    static GameObject* Create(std::string name, Transform* parent);
    ~GameObject() override;

    [[nodiscard]] Transform* transform() const { return transform_; }
    [[nodiscard]] Scene* scene() const;

    [[nodiscard]] const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    [[nodiscard]] bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    [[nodiscard]] int layer() const { return layer_; }
    void SetLayer(int layer);

    [[nodiscard]] bool activeSelf() const { return activeSelf_; }
    [[nodiscard]] bool activeInHierarchy() const;
    void SetActive(bool value);

    template <class T, class... Args> T* AddComponent(Args&&... args)
    {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Attach(std::move(component));
        return raw;
    }
    template <class T> T* GetComponent() const
    {
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(detail::AsObject<T>(c.get())))
                return t;
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const
    {
        for (auto& c : components_)
            if (auto* t = ObjectCast<T>(detail::AsObject<T>(c.get())))
                out.push_back(t);
    }
    template <class T> std::vector<T*> GetComponents() const
    {
        std::vector<T*> out;
        GetComponents(out);
        return out;
    }
    // Depth-first, this object first; inactive objects only when includeInactive.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return nullptr;
        if (auto* t = GetComponent<T>())
            return t;
        for (auto& child : children_)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive))
                return t;
        return nullptr;
    }
    template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const
    {
        if (!includeInactive && !activeInHierarchy())
            return;
        GetComponents(out);
        for (auto& child : children_)
            child->GetComponentsInChildren(out, includeInactive);
    }
    template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const
    {
        std::vector<T*> out;
        GetComponentsInChildren(out, includeInactive);
        return out;
    }
    // This object, then its parents.
    template <class T> T* GetComponentInParent() const
    {
        for (const GameObject* o = this; o; o = o->parent_)
            if (auto* t = o->GetComponent<T>())
                return t;
        return nullptr;
    }
    [[nodiscard]] const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Swaps this object's Transform for a subclass (UI objects use a RectTransform) and
    // returns it; an object that already has one keeps it. The local pose, parent,
    // children and sibling order stay; the old Transform is destroyed at once, so call this
    // right after Create, before anything holds a pointer or Ref to it.
    template <class T> T* ReplaceTransform()
    {
        static_assert(std::is_base_of_v<Transform, T>, "ReplaceTransform needs a Transform subclass");
        if (auto* existing = ObjectCast<T>(detail::AsObject<T>(transform_)))
            return existing;
        auto replacement = std::make_unique<T>();
        T* raw = replacement.get();
        SwapTransform(std::move(replacement));
        return raw;
    }

    // Calls the handler named `method` on every behaviour of this object that has one.
    // With RequireReceiver, a message nobody handles is logged as an error.
    void SendMessage(std::string_view method, const std::any& value = {},
        SendMessageOptions options = SendMessageOptions::RequireReceiver);

    // Hierarchy (also reachable through Transform).
    [[nodiscard]] GameObject* parent() const { return parent_; }
    [[nodiscard]] size_t childCount() const { return children_.size(); }
    [[nodiscard]] GameObject* GetChild(size_t index) const;
    [[nodiscard]] const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // First active root object of any loaded scene with this name.
    static GameObject* Find(std::string_view name);

private:
    friend class Transform;
    friend class Scene;
    friend class SceneManager;
    friend class detail::BehaviourRegistry;
    friend void Destroy(Object*);
    friend void DestroyImmediate(Object*);
    friend void DontDestroyOnLoad(GameObject*);

    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void ActivateSubtree(); // Awake/OnEnable where now active
    void DeactivateSubtree(); // OnDisable where no longer active
    void CollectSubtree(std::vector<GameObject*>& out);
    std::unique_ptr<GameObject> DetachFromOwner();
    void AttachTo(GameObject* newParent, Scene* newScene, std::unique_ptr<GameObject> self, size_t index);
    void RunDestruction(); // OnDisable/OnDestroy for the subtree
    void RemoveComponent(Component* component);
    void SetSceneRecursive(Scene* scene);
    void SwapTransform(std::unique_ptr<Transform> replacement);

    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Transform* transform_ = nullptr;
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
};

// Deferred to the end of the frame. A GameObject takes its children and components;
// a Component leaves its object. Calling it twice is harmless.
void Destroy(Object* object);
// At once; only for tests and teardown, never during a frame's dispatch of the same object.
void DestroyImmediate(Object* object);
// Moves a root object (or the root of object) into the keep-alive scene.
void DontDestroyOnLoad(GameObject* object);

} // namespace Engine
