// A list of callbacks set on scene components ("when shown, play this"), invoked in
// the order they were added. A listener may be bound to an owner object: once the
// owner is destroyed the listener is skipped and dropped, never called.
#pragma once

#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace TernFramework::Core {

template <class... Args> class CallbackListT {
public:
    using Function = std::function<void(Args...)>;

    void AddListener(Function function)
    {
        if (function)
            listeners_.push_back({ std::move(function), {}, false });
    }
    void AddListener(const Engine::Object* owner, Function function)
    {
        if (!function)
            return;
        if (!owner) {
            AddListener(std::move(function));
            return;
        }
        listeners_.push_back({ std::move(function), owner->LifeToken(), true });
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void RemoveAll() { RemoveAllListeners(); }
    [[nodiscard]] size_t Count() const { return listeners_.size(); }
    [[nodiscard]] bool Empty() const { return listeners_.empty(); }

    // Listeners added while invoking run from the next Invoke. Exceptions propagate.
    void Invoke(Args... args)
    {
        const size_t count = listeners_.size();
        bool sawDead = false;
        for (size_t i = 0; i < count && i < listeners_.size(); ++i) {
            if (listeners_[i].bound && listeners_[i].owner.expired()) {
                sawDead = true;
                continue;
            }
            // A copy: the listener may clear or grow this list while it runs.
            Function function = listeners_[i].function;
            function(args...);
        }
        if (sawDead)
            std::erase_if(listeners_, [](const Listener& l) { return l.bound && l.owner.expired(); });
    }

private:
    struct Listener {
        Function function;
        std::weak_ptr<const void> owner;
        bool bound;
    };
    std::vector<Listener> listeners_;
};

using CallbackList = CallbackListT<>;

} // namespace TernFramework::Core
