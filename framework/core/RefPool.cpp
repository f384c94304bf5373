// Recycling and the text form of the pool.
#include "framework/core/RefPool.h"

#include <fmt/format.h>

namespace TernFramework::Core {

void RefPool::Recycle(std::shared_ptr<IRef> ref)
{
    if (!ref)
        return;
    ref->Reset();
    if (GetRefCount() + RefUseCount >= MaxCount) {
        ref->Destroy();
        return;
    }
    refQueue.push(std::move(ref));
    --RefUseCount;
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
