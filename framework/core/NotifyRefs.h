// What a bus event can point at. NotifySender (the event's Sender) refers to anything:
// an engine object, held weakly so it reads as null once destroyed, or a plain object
// (a collision record, a data record) by address and type, valid only while the
// dispatch runs. NotifyObject (the event's GameObj) is an engine object or a loaded
// asset. Neither owns a scene object.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace TernFramework::Core {

class NotifySender {
public:
    NotifySender() = default;
    NotifySender(std::nullptr_t) { }
    // Engine objects are held weakly; other pointers as a plain address and type.
    // Character pointers are refused so that a string literal never becomes a sender.
    template <class T>
    requires(!std::is_same_v<std::remove_cv_t<T>, char>) NotifySender(T* sender)
    {
        if constexpr (std::is_base_of_v<Engine::Object, std::remove_cv_t<T>>) {
            object_ = Engine::Ref<Engine::Object>(const_cast<std::remove_cv_t<T>*>(sender));
        } else if (sender) {
            plain_ = sender;
            type_ = &typeid(T);
        }
    }
    // A message payload (SendMessage value) as the sender; As<T>() looks inside it for
    // a T or a pointer to T. The std::any must outlive the dispatch.
    [[nodiscard]] static NotifySender FromAny(const std::any& payload)
    {
        NotifySender s;
        s.plain_ = &payload;
        s.type_ = &typeid(std::any);
        return s;
    }

    // The sender as T, or null: engine objects by dynamic type, plain objects by exact
    // type, message payloads holding a T, T* or const T*.
    template <class T> [[nodiscard]] T* As() const
    {
        if constexpr (std::is_base_of_v<Engine::Object, T>) {
            if (Engine::Object* o = object_.Get())
                return dynamic_cast<T*>(o);
        }
        if (!plain_)
            return nullptr;
        if (*type_ == typeid(T))
            return static_cast<T*>(const_cast<void*>(plain_));
        if (*type_ == typeid(std::any)) {
            const auto* payload = static_cast<const std::any*>(plain_);
            if (auto* p = std::any_cast<T*>(payload))
                return *p;
            if (auto* p = std::any_cast<const T*>(payload))
                return const_cast<T*>(*p);
            if constexpr (std::is_copy_constructible_v<T>)
                if (auto* p = std::any_cast<T>(payload))
                    return const_cast<T*>(p);
        }
        return nullptr;
    }
    [[nodiscard]] Engine::Object* object() const { return object_.Get(); }
    [[nodiscard]] bool IsNull() const { return !object_.Get() && !plain_; }
    explicit operator bool() const { return !IsNull(); }
    // "name (Type)" for an engine object, the type name for a plain one, "null" else.
    [[nodiscard]] std::string ToString() const;
    void Reset() { *this = NotifySender(); }

private:
    Engine::Ref<Engine::Object> object_;
    const void* plain_ = nullptr;
    const std::type_info* type_ = nullptr;
};

class NotifyObject {
public:
    NotifyObject() = default;
    NotifyObject(std::nullptr_t) { }
    NotifyObject(Engine::Object* object)
        : object_(object)
    {
    }
    template <class A>
    requires std::is_base_of_v<Engine::Asset, A> NotifyObject(std::shared_ptr<A> asset)
        : asset_(std::move(asset))
    {
    }

    template <class T> [[nodiscard]] T* As() const
    {
        if constexpr (std::is_base_of_v<Engine::Object, T>)
            return Engine::As<T>(object_.Get());
        else if constexpr (std::is_base_of_v<Engine::Asset, T>)
            return dynamic_cast<T*>(asset_.get());
        else
            return nullptr;
    }
    [[nodiscard]] Engine::Object* object() const { return object_.Get(); }
    [[nodiscard]] const std::shared_ptr<Engine::Asset>& asset() const { return asset_; }
    [[nodiscard]] bool IsNull() const { return !object_.Get() && !asset_; }
    explicit operator bool() const { return !IsNull(); }
    void Reset()
    {
        object_.Reset();
        asset_.reset();
    }

private:
    Engine::Ref<Engine::Object> object_;
    std::shared_ptr<Engine::Asset> asset_;
};

} // namespace TernFramework::Core
