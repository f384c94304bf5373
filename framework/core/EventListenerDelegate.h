// The bus observer: a callable with an identity. Two delegates are equal when they
// bind the same member function to the same target object, so a component that builds
// its delegate again from (this, &Self::OnMsg) removes what it added. Free callables
// carry an explicit key for the same purpose.
//
// Lifetime: when the target (or the owner of a free callable) is an engine object,
// the delegate holds its life token and reports IsAlive() == false once the object is
// destroyed; the bus then skips and drops it instead of calling a dead object. Plain
// targets are held by address: the owner must remove them before it goes.
#pragma once

#include "platform/engine/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace TernFramework::Core {

class NotifyEvent;

class EventListenerDelegate {
public:
    using Function = std::function<void(NotifyEvent*)>;

    // A none listener.
    EventListenerDelegate() = default;
    EventListenerDelegate(std::nullptr_t) { }

    // A member function of T or of a base class of T, bound to target.
    template <class T, class U>
    requires std::is_base_of_v<U, T> EventListenerDelegate(T* target, void (U::*method)(NotifyEvent*))
    {
        if (!target || !method)
            return;
        static_assert(sizeof(method) <= sizeof(Method), "member function pointer too large");
        U* base = target;
        target_ = base;
        type_ = &typeid(U);
        std::memcpy(method_.data(), &method, sizeof(method));
        invoke_ = [](void* self, const Method& bytes, NotifyEvent* evt) {
            void (U::*m)(NotifyEvent*);
            std::memcpy(&m, bytes.data(), sizeof(m));
            (static_cast<U*>(self)->*m)(evt);
        };
        if constexpr (std::is_base_of_v<Engine::Object, T>)
            BindLife(*target);
    }

    // A free callable; equal to another delegate with the same key. With an owner, the
    // callable is skipped once that engine object is destroyed.
    [[nodiscard]] static EventListenerDelegate FromCallable(
        const void* key, Function function, const Engine::Object* owner = nullptr);

    [[nodiscard]] bool IsNone() const { return !invoke_ && !function_; }
    explicit operator bool() const { return !IsNone(); }
    // False once a bound engine object has been destroyed.
    [[nodiscard]] bool IsAlive() const { return !hasLife_ || !life_.expired(); }

    void operator()(NotifyEvent* evt) const
    {
        if (invoke_)
            invoke_(target_, method_, evt);
        else if (function_)
            function_(evt);
    }

    // Where a dispatch error came from: the dynamic type of a live engine target, else
    // the static type of the target.
    [[nodiscard]] std::string TargetName() const;

    friend bool operator==(const EventListenerDelegate& a, const EventListenerDelegate& b);

private:
    using Method = std::array<unsigned char, 2 * sizeof(void*)>;
    using Invoke = void (*)(void* target, const Method& method, NotifyEvent* evt);

    void BindLife(const Engine::Object& object);

    void* target_ = nullptr; // member target, or the key of a free callable
    const std::type_info* type_ = nullptr;
    Method method_ {};
    Invoke invoke_ = nullptr;
    Function function_;
    const Engine::Object* lifeObject_ = nullptr; // for TargetName only, checked through life_
    std::weak_ptr<const void> life_;
    bool hasLife_ = false;
};

} // namespace TernFramework::Core
