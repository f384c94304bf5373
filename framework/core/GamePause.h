// The game's pause: while anything holds it, game time stands still (the time scale is 0),
// so delayed calls, routines, tweens, lerp animations, clips, physics and character
// animation wait, and they go on where they stopped when the last holder lets go. The
// framework's kits, the screens and whatever runs on unscaled time carry on. Holders are
// counted by name, so one that lets go twice cannot release another's hold.
#pragma once

#include "framework/core/CallbackList.h"

#include <map>
#include <string>
#include <string_view>

namespace TernFramework::Core {

class GamePause {
public:
    GamePause() = delete;

    // Takes the hold `holder` (again: no change) and stops game time with the first one.
    static void Hold(std::string_view holder);
    // Lets go of `holder`'s hold; the last one gives game time its old scale back.
    static void Release(std::string_view holder);
    [[nodiscard]] static bool isPaused();
    [[nodiscard]] static bool IsHeldBy(std::string_view holder);
    // Called with true when game time stops and with false when it goes on again.
    [[nodiscard]] static CallbackListT<bool>& OnChange();
    // Back to no hold and no listener, without touching the time scale (a new runtime).
    static void Reset();
};

} // namespace TernFramework::Core
