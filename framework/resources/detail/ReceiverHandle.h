// A callback receiver held together with the means to tell that it has gone, so a
// callback to a destroyed receiver is skipped (and dropped) instead of called.
#pragma once

#include "platform/engine/Object.h"

#include <memory>

namespace TernFramework::Core::detail {

// The life token of a receiver that is an engine object, else an empty token (a plain
// receiver that is trusted to outlive its use).
template <class Interface> std::weak_ptr<const void> EngineObjectLife(const Interface* receiver)
{
    if (const auto* object = dynamic_cast<const Engine::Object*>(receiver))
        return object->LifeToken();
    return {};
}

// True for a token taken from a live owner (even once expired), false for an empty one.
inline bool IsBoundLife(const std::weak_ptr<const void>& life)
{
    const std::weak_ptr<const void> none;
    return life.owner_before(none) || none.owner_before(life);
}

// Interface must offer `std::weak_ptr<const void> ReceiverLife() const`.
template <class Interface> class ReceiverHandle {
public:
    ReceiverHandle() = default;
    ReceiverHandle(Interface* receiver)
        : receiver_(receiver)
    {
        if (receiver) {
            life_ = receiver->ReceiverLife();
            bound_ = IsBoundLife(life_);
        }
    }

    // Null when there is no receiver or it has gone.
    [[nodiscard]] Interface* Get() const { return gone() ? nullptr : receiver_; }
    // A receiver was set and has been destroyed since.
    [[nodiscard]] bool gone() const { return receiver_ && bound_ && life_.expired(); }
    [[nodiscard]] bool IsSet() const { return receiver_ != nullptr; }
    void Reset() { *this = ReceiverHandle(); }

private:
    Interface* receiver_ = nullptr;
    std::weak_ptr<const void> life_;
    bool bound_ = false;
};

} // namespace TernFramework::Core::detail
