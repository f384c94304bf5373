/*
 * Links components to their game object and hands the work of behaviours on to the runtime. Enable
 * changes go to detail::Lifecycle, while routines go to the runtime's scheduler with the behaviour
 * as owner, which lets StopAllRoutines and the destructor end them together. Messages stay local,
 * in a map from name to handler.
 */
#include "platform/engine/Component.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/engine/detail/BehaviourRegistry.h"
#include "platform/engine/detail/Lifecycle.h"
#include "platform/engine/detail/RoutineScheduler.h"
#include "platform/engine/detail/RuntimeAccess.h"

namespace Engine {

Component::~Component() = default;

Transform* Component::transform() const
{
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const
{
    // The tag is returned by reference, so the empty string for a component without an object has
    // to outlive the call.
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(std::string_view tag) const
{
    return gameObject_ && gameObject_->CompareTag(tag);
}

void Component::SetName(std::string name)
{
    // The object gets a copy first, because the move below leaves the parameter with an
    // unspecified value.
    if (gameObject_)
        gameObject_->SetName(name);
    Object::SetName(std::move(name));
}

Behaviour::Behaviour() = default;

Behaviour::~Behaviour()
{
    // The scheduler and the registry know this behaviour by its address, so both must drop it
    // before the memory is released.
    if (auto* rt = Runtime::Current()) {
        detail::RuntimeAccess::Routines(*rt).StopFor(this);
        detail::RuntimeAccess::Behaviours(*rt).Unregister(this);
    }
}

bool Behaviour::isActiveAndEnabled() const
{
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool value)
{
    if (enabled_ == value)
        return;
    // Stored ahead of the checks below, so a change on an inactive or not yet awoken behaviour is
    // kept, though it triggers no callback here.
    enabled_ = value;
    if (!gameObject() || !gameObject()->activeInHierarchy() || !awoken_ || IsDestroying())
        return;
    // Routines go on while only the behaviour is disabled; they end with its object.
    if (value)
        detail::Lifecycle::Enable(*this);
    else
        detail::Lifecycle::Disable(*this, false);
}

RoutineId Behaviour::StartRoutine(Routine routine)
{
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        Log::Warning("Routine couldn't be started because the game object '"
            + (gameObject() ? gameObject()->name() : std::string("?")) + "' is inactive");
        return 0;
    }
    Runtime* rt = detail::RequireRuntime("StartRoutine");
    return rt ? detail::RuntimeAccess::Routines(*rt).Start(this, std::move(routine)) : 0;
}

void Behaviour::StopRoutine(RoutineId id)
{
    if (auto* rt = Runtime::Current())
        detail::RuntimeAccess::Routines(*rt).Stop(id);
}

void Behaviour::StopAllRoutines()
{
    if (auto* rt = Runtime::Current())
        detail::RuntimeAccess::Routines(*rt).StopFor(this);
}

void Behaviour::OnMessage(std::string name, MessageHandler handler)
{
    messages_[std::move(name)] = std::move(handler);
}

bool Behaviour::ReceiveMessage(std::string_view name, const std::any& value)
{
    auto it = messages_.find(std::string(name));
    // A name registered with an empty handler counts as unhandled, since calling an empty
    // std::function throws.
    if (it == messages_.end() || !it->second)
        return false;
    it->second(value);
    return true;
}

} // namespace Engine
