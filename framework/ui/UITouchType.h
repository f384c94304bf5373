// The kind of pointer event a UI component is told about.
#pragma once

#include <cstdint>

namespace TernFramework::Core {

enum class UITouchType : int32_t {
    Press = 0, // the pointer went down on the component
    Up = 1, // the pointer was released
    Click = 2, // down and up on the same component
};

} // namespace TernFramework::Core
