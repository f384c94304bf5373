// Base of every engine object, and Ref<T>: the weak handle that reads as null once its
// object is destroyed. Nothing keeps a raw pointer to another object across frames.
#pragma once

#include "platform/engine/Misuse.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

// One per live object; the object is its only owner, handles observe it.
struct ObjectLife {
    bool destroying = false; // Destroy() was called; the object goes at the end of the frame
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    [[nodiscard]] int GetInstanceID() const { return instanceId_; }
    [[nodiscard]] const std::string& name() const { return name_; }
    virtual void SetName(std::string name) { name_ = std::move(name); }

    // Expires when the object is destroyed. Tweens and delayed callbacks hold this, so
    // they can tell a dead target without touching it.
    [[nodiscard]] std::weak_ptr<const void> LifeToken() const { return life_; }
    [[nodiscard]] const std::shared_ptr<ObjectLife>& Life() const { return life_; }
    // True between Destroy() and the end of the frame.
    [[nodiscard]] bool IsDestroying() const { return life_->destroying; }

    // A readable name of the dynamic type, e.g. "UIManager" (no namespaces).
    [[nodiscard]] std::string TypeName() const;

protected:
    std::string name_;

private:
    int instanceId_;
    std::shared_ptr<ObjectLife> life_;
};

namespace detail {
// What ObjectCast<T> learnt of each dynamic type it met: whether it is a T. A small
// open-addressed table per T and thread, zero-initialised, never cleared (types live as
// long as the program).
struct CastMemo {
    static constexpr size_t Slots = 32;
    static constexpr size_t Probes = 6;
    const std::type_info* type[Slots];
    bool is[Slots];
};
} // namespace detail

// dynamic_cast<T*>(object) without walking the type's bases on every call: the answer for
// each dynamic type is asked once and remembered by the type_info's address, and the
// cast itself is then a static one. Types that cannot be reached from Object by a static
// cast (interfaces beside it) go through dynamic_cast every time.
template <class T> T* ObjectCast(const Object* object)
{
    using Target = std::remove_const_t<T>;
    auto* o = const_cast<Object*>(object);
    if constexpr (!requires(Object * p) { static_cast<Target*>(p); }) {
        return dynamic_cast<Target*>(o);
    } else {
        if (!o)
            return nullptr;
        const std::type_info* type = &typeid(*o);
        if (type == &typeid(Target))
            return static_cast<Target*>(o);
        thread_local detail::CastMemo memo;
        size_t slot = (reinterpret_cast<uintptr_t>(type) >> 4) % detail::CastMemo::Slots;
        for (size_t probe = 0; probe < detail::CastMemo::Probes; ++probe) {
            if (memo.type[slot] == type)
                return memo.is[slot] ? static_cast<Target*>(o) : nullptr;
            if (!memo.type[slot]) {
                Target* cast = dynamic_cast<Target*>(o);
                memo.type[slot] = type;
                memo.is[slot] = cast != nullptr;
                return cast;
            }
            slot = (slot + 1) % detail::CastMemo::Slots;
        }
        return dynamic_cast<Target*>(o);
    }
}

// The simple name of a type, without namespaces or template arguments.
std::string SimpleTypeName(const std::type_info& type);
template <class T> std::string SimpleTypeName()
{
    return SimpleTypeName(typeid(T));
}

// Weak handle to an engine object. Reads as null once the object is destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) { }
    Ref(T* object)
        : ptr_(object)
    {
        if (object)
            life_ = object->Life();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)
        : Ref(static_cast<T*>(other.Get()))
    {
    }

    [[nodiscard]] T* Get() const { return life_.expired() ? nullptr : ptr_; }
    // Dereferencing a null handle is misuse (see Misuse.h): it throws NullRefError.
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }
    explicit operator bool() const { return Get() != nullptr; }
    [[nodiscard]] bool IsNull() const { return Get() == nullptr; }
    void Reset() { *this = Ref(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

private:
    T* Checked() const
    {
        T* object = Get();
        if (!object)
            detail::NullRefDereferenced(typeid(T));
        return object;
    }

    T* ptr_ = nullptr;
    std::weak_ptr<ObjectLife> life_;
};

// Safe dynamic cast that tolerates null.
template <class T, class U> T* As(U* object)
{
    if constexpr (std::is_base_of_v<Object, U> && !std::is_const_v<U>)
        return ObjectCast<T>(object);
    else
        return object ? dynamic_cast<T*>(object) : nullptr;
}

} // namespace Engine
