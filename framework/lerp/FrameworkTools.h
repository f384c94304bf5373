// Child look-up by name for game code: direct children (or a relative path) first, then the
// same look-up one level further down in each child, in order.
#pragma once

#include <string_view>

namespace Engine {
class Transform;
}

namespace Tern::Lerp {

class FrameworkTools {
public:
    FrameworkTools() = delete;

    // src->Find(_name); on a miss, GetChild on each child of src in order; the first hit wins.
    // Unlike FindChildDeep, every direct child (and path) is tried before any deeper level of
    // the same branch. Null for a null src or when nothing matches.
    [[nodiscard]] static Engine::Transform* GetChild(const Engine::Transform* src, std::string_view _name);
};

} // namespace Tern::Lerp
