// Walks the groups above an object; the draw pass combines them on the way down instead.
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

#include <algorithm>

namespace Engine {

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* object)
{
    Effect effect;
    for (const GameObject* o = object; o; o = o->parent()) {
        bool stop = false;
        for (auto& c : o->components()) {
            auto* group = ObjectCast<CanvasGroup>(c.get());
            if (!group || !group->enabled())
                continue;
            effect.alpha *= std::clamp(group->alpha, 0.0f, 1.0f);
            effect.interactable = effect.interactable && group->interactable;
            effect.blocksRaycasts = effect.blocksRaycasts && group->blocksRaycasts;
            stop = stop || group->ignoreParentGroups;
        }
        if (stop)
            break;
    }
    return effect;
}

} // namespace Engine
