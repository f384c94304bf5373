// IRef and RefPool: the bounded free list of poolable plain objects (bus events, sound
// nodes). The pool counts what it hands out; queued plus counted objects never exceed
// MaxCount, and an object recycled into a full pool is destroyed instead of queued.
#pragma once

#include "framework/core/detail/RingQueue.h"

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>

namespace TernFramework::Core {

class IRef {
public:
    virtual ~IRef() = default;
    virtual void Reset() = 0;
    virtual void Destroy() = 0;

private:
    friend class RefPool;
    // Whether RefUseCount counts this object while it is handed out. Recycling must know:
    // a counted object coming back frees its place, an uncounted one never had one.
    bool refCounted_ = false;
};

class RefPool {
public:
    int32_t RefUseCount = 0; // handed out and counted
    int32_t MaxCount = 0; // limit on queued plus counted

    explicit RefPool(int32_t _max)
        : MaxCount(_max)
    {
    }

    // The oldest queued object, or a new T (uncounted once RefUseCount reached MaxCount).
    // A queued object of another type (a misuse) is dropped and a new T made.
    template <class T> [[nodiscard]] std::shared_ptr<T> Get()
    {
        if (!refQueue.empty()) {
            std::shared_ptr<IRef> ref = refQueue.pop();
            const IRef& queued = *ref;
            // Exact type first: a pointer compare, where dynamic_cast walks the bases.
            if (typeid(queued) == typeid(T) || dynamic_cast<T*>(ref.get())) {
                ++RefUseCount;
                ref->refCounted_ = true;
                return std::static_pointer_cast<T>(std::move(ref));
            }
        }
        auto fresh = std::make_shared<T>();
        if (RefUseCount < MaxCount) {
            ++RefUseCount;
            static_cast<IRef&>(*fresh).refCounted_ = true;
        }
        return fresh;
    }

    // Reset, then queue it, or Destroy it when queued plus counted has reached MaxCount.
    void Recycle(std::shared_ptr<IRef> ref);
    // Pre-fills: queues the object while there is room, else drops it untouched.
    void Add(std::shared_ptr<IRef> ref);
    [[nodiscard]] int32_t GetRefCount() const { return static_cast<int32_t>(refQueue.size()); }
    // "Ref Count:{0}  Queue Count:{1}"
    [[nodiscard]] std::string ToString() const;

private:
    detail::RingQueue<std::shared_ptr<IRef>> refQueue;
};

} // namespace TernFramework::Core
