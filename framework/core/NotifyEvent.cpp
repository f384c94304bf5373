// Reset and text form of bus events.
#include "framework/core/NotifyEvent.h"

namespace TernFramework::Core {

// Prepares events for reuse, keeps them past a dispatch and describes them; retainNum decides
// about pooling and is separate from the reference count of the shared_ptr.
void NotifyEvent::Reset()
{
    Type = NotifyType::Msg_None;
    Cmd.clear();
    Sender.Reset();
    GameObj.Reset();
    ParamsInt = 0;
    ParamsFloat = 0;
    ParamsString.clear();
    retainNum = 0;
}

std::shared_ptr<NotifyEvent> NotifyEvent::Retain()
{
    ++retainNum;
    return shared_from_this();
}

std::string NotifyEvent::ToString() const
{
    return Core::ToString(Type) + " [ " + Sender.ToString() + " ] ";
}

} // namespace TernFramework::Core
