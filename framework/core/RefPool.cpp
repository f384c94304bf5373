// Recycling and the text form of the pool.
#include "framework/core/RefPool.h"

#include <fmt/format.h>

namespace TernFramework::Core {

void RefPool::Recycle(std::shared_ptr<IRef> ref)
{
    if (!ref)
        return;
    ref->Reset();
    // A counted object gives its place back first; checking the limit with it still
    // counted would destroy every object returning to a pool that once reached its
    // limit, and the count would never come down again.
    if (ref->refCounted_) {
        ref->refCounted_ = false;
        --RefUseCount;
    }
    if (GetRefCount() + RefUseCount >= MaxCount) {
        ref->Destroy();
        return;
    }
    refQueue.push(std::move(ref));
}

void RefPool::Add(std::shared_ptr<IRef> ref)
{
    if (ref && GetRefCount() + RefUseCount < MaxCount)
        refQueue.push(std::move(ref));
}

std::string RefPool::ToString() const
{
    return fmt::format("Ref Count:{0}  Queue Count:{1}", RefUseCount, GetRefCount());
}

} // namespace TernFramework::Core
