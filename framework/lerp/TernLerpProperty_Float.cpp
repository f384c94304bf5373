// Binding and writing of a named float property.
#include "framework/lerp/TernLerpProperty_Float.h"

#include "platform/engine/Log.h"

namespace Tern::Lerp {

void TernLerpProperty_Float::Init()
{
    CleanExec(true);
    // An existing binding is kept, so changing Property or component after a successful Init has
    // no effect until _propertyInfo is emptied.
    if (_propertyInfo)
        return;
    Engine::Component* target = component.Get();
    if (!target)
        return;
    _propertyInfo = FloatPropertyRegistry::GetInstance().Find(*target, Property);
    if (!_propertyInfo)
        Engine::Log::Warning("TernLerpProperty_Float on " + name() + ": " + target->TypeName()
            + " has no float property \"" + Property + "\"");
}

void TernLerpProperty_Float::_Lerp(float _per)
{
    Engine::Component* target = component.Get();
    // The component is resolved on each call, because a binding made earlier does not prove that
    // it is still there.
    if (_propertyInfo && target)
        _propertyInfo->set(*target, _per);
}

} // namespace Tern::Lerp
