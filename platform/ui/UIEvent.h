// UIEvent: the listener list of a widget event (a button's onClick, a slider's
// onValueChanged). Invoke calls a snapshot of the list in the order listeners were added,
// so listeners added or removed during a call take effect from the next call. A listener
// bound to an owner object is skipped, and dropped, once its owner is destroyed.
#pragma once

#include "platform/engine/Object.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

template <class... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) { return Add(std::move(listener), {}, false); }
    int AddListener(const Object* owner, Listener listener)
    {
        return owner ? Add(std::move(listener), owner->LifeToken(), true) : AddListener(std::move(listener));
    }
    void RemoveListener(int id)
    {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->id == id) {
                entries_.erase(it);
                return;
            }
    }
    void RemoveAllListeners() { entries_.clear(); }
    [[nodiscard]] size_t GetListenerCount() const { return entries_.size(); }

    void Invoke(Args... args)
    {
        std::erase_if(entries_, [](const Entry& e) { return e.bound && e.owner.expired(); });
        // Nothing of this object is touched after the first call: a listener may destroy it.
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e.listener && !(e.bound && e.owner.expired()))
                e.listener(args...);
    }

private:
    struct Entry {
        int id;
        Listener listener;
        std::weak_ptr<const void> owner;
        bool bound;
    };
    int Add(Listener listener, std::weak_ptr<const void> owner, bool bound)
    {
        entries_.push_back({ nextId_, std::move(listener), std::move(owner), bound });
        return nextId_++;
    }
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace Engine
