// The sound numbers game code asks for; a sound player's clip table is indexed by them.
#pragma once

#include <cstdint>

namespace TernFramework::Core {

enum class SoundPack : int32_t {
    Click = 0,
    Role_Enter = 1,
    Answer_Error = 2,
    Answer_Right = 3,
    Ending_Role_Up = 4,
    Ending_Firework = 5,
};

} // namespace TernFramework::Core
