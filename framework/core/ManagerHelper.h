// Finds or creates a framework manager component under a parent object; the kits use
// it so that a manager placed by hand under the root keeps its scene settings.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

namespace TernFramework::Core {

class ManagerHelper {
public:
    // A new child object of parent, named with T's simple type name ("UIManager"),
    // holding a fresh T.
    template <class T> static T* CreateManager(Engine::GameObject* parent)
    {
        Engine::GameObject* object
            = Engine::GameObject::Create(Engine::SimpleTypeName<T>(), parent ? parent->transform() : nullptr);
        return object->AddComponent<T>();
    }

    // The first T on parent or its descendants (inactive ones included, so a disabled
    // hand-placed manager is not duplicated), else CreateManager<T>(parent).
    template <class T> static T* AcitveManager(Engine::GameObject* parent)
    {
        if (parent)
            if (T* found = parent->GetComponentInChildren<T>(true))
                return found;
        return CreateManager<T>(parent);
    }
};

} // namespace TernFramework::Core
