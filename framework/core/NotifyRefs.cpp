// Text forms of bus references.
#include "framework/core/NotifyRefs.h"

namespace TernFramework::Core {

std::string NotifySender::ToString() const
{
    if (Engine::Object* o = object_.Get())
        return o->name() + " (" + o->TypeName() + ")";
    if (plain_)
        return Engine::SimpleTypeName(*type_);
    return "null";
}

} // namespace TernFramework::Core
