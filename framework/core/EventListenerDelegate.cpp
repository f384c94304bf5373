// Identity, liveness and naming of bus observers.
#include "framework/core/EventListenerDelegate.h"

namespace TernFramework::Core {

// Gives bus observers an identity to compare, a life token to check and a name for error reports.
// A free callable is identified by its key, a member function by target, class and method bytes.
EventListenerDelegate EventListenerDelegate::FromCallable(
    const void* key, Function function, const Engine::Object* owner)
{
    EventListenerDelegate d;
    if (!function)
        return d;
    d.function_ = std::move(function);
    d.target_ = const_cast<void*>(key);
    if (owner)
        d.BindLife(*owner);
    return d;
}

void EventListenerDelegate::BindLife(const Engine::Object& object)
{
    lifeObject_ = &object;
    life_ = object.LifeToken();
    hasLife_ = true;
}

std::string EventListenerDelegate::TargetName() const
{
    // The token is tested first because lifeObject_ is a raw pointer that dangles once the object
    // is destroyed.
    if (hasLife_ && !life_.expired())
        return lifeObject_->TypeName();
    if (type_)
        return Engine::SimpleTypeName(*type_);
    return "callable";
}

bool operator==(const EventListenerDelegate& a, const EventListenerDelegate& b)
{
    if (a.IsNone() || b.IsNone())
        return a.IsNone() && b.IsNone();
    const bool aMember = a.invoke_ != nullptr;
    const bool bMember = b.invoke_ != nullptr;
    if (aMember != bMember || a.target_ != b.target_)
        return false;
    if (!aMember)
        return true;
    // method_ starts zeroed, so bytes that a shorter member pointer leaves unfilled still compare
    // equal.
    return *a.type_ == *b.type_ && a.method_ == b.method_;
}

} // namespace TernFramework::Core
