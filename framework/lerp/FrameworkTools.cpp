// Breadth-first-per-level child look-up by name or path.
#include "framework/lerp/FrameworkTools.h"

#include "platform/engine/Transform.h"

namespace Tern::Lerp {

// Searches a transform tree depth-first, trying a direct look-up at each node before descending. A
// deep match under the first child therefore wins over a shallower one under the second.
Engine::Transform* FrameworkTools::GetChild(const Engine::Transform* src, std::string_view _name)
{
    if (!src)
        return nullptr;
    if (Engine::Transform* direct = src->Find(_name))
        return direct;
    for (size_t i = 0; i < src->childCount(); ++i)
        if (Engine::Transform* hit = GetChild(src->GetChild(i), _name))
            return hit;
    return nullptr;
}

} // namespace Tern::Lerp
