// Components and behaviours: the units of game code attached to a GameObject.
//
// Lifecycle of a Behaviour (all on the main thread, driven by the frame loop):
//   Awake      once, when its object is first active in the hierarchy
//   OnEnable   each time it becomes active and enabled
//   Start      once, before its first Update (at the start of the next frame)
//   FixedUpdate / Update / LateUpdate   every frame while active and enabled
//   OnDisable  each time it stops being active and enabled (also before destruction)
//   OnDestroy  once, when destroyed, if it was awoken
//   OnApplicationPause(bool), OnApplicationQuit
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"

#include <any>
#include <functional>
#include <string>
#include <unordered_map>

namespace Engine {

class GameObject;
class Transform;
void DestroyImmediate(Object* object);
namespace detail {
struct Lifecycle;
class BehaviourRegistry;
} // namespace detail

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    [[nodiscard]] GameObject* gameObject() const { return gameObject_; }
    [[nodiscard]] Transform* transform() const;
    [[nodiscard]] const std::string& tag() const;
    [[nodiscard]] bool CompareTag(std::string_view tag) const;

    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Components share their object's name.
    void SetName(std::string name) override;

private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
};

class Behaviour : public Component {
public:
    Behaviour();
    ~Behaviour() override;

    [[nodiscard]] bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    [[nodiscard]] bool isActiveAndEnabled() const;

    virtual void Awake() { }
    virtual void OnEnable() { }
    virtual void Start() { }
    virtual void FixedUpdate() { }
    virtual void Update() { }
    virtual void LateUpdate() { }
    virtual void OnDisable() { }
    virtual void OnDestroy() { }
    virtual void OnApplicationPause(bool paused) { }
    virtual void OnApplicationQuit() { }

    // Starts a routine owned by this behaviour and runs it up to its first wait.
    // Returns 0 (and logs) when the object is inactive, as nothing would ever resume it.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // Message handlers for GameObject::SendMessage; one handler per name.
    using MessageHandler = std::function<void(const std::any&)>;
    void OnMessage(std::string name, MessageHandler handler);
    bool ReceiveMessage(std::string_view name, const std::any& value);

    [[nodiscard]] bool awoken() const { return awoken_; }
    [[nodiscard]] bool started() const { return started_; }

private:
    friend struct detail::Lifecycle;
    friend class detail::BehaviourRegistry;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false; // OnEnable ran and OnDisable has not yet
    bool destroyCalled_ = false;
    std::unordered_map<std::string, MessageHandler> messages_;
};

} // namespace Engine

#include "platform/engine/GameObject.h"

namespace Engine {
template <class T> T* Component::GetComponent() const
{
    return gameObject_->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const
{
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const
{
    return gameObject_->GetComponentInParent<T>();
}
} // namespace Engine
