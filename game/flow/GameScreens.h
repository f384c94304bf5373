// How the level flow opens and closes its screens by class name ("UIGameWin" ...),
// through the UI manager: the template "UI/<name>" opens in a later frame on the
// manager's canvas, which outlives scene changes. One copy per name. A missing template
// is one log line and Open returns false; callers then take the way on that the screen
// would have taken, so a missing screen never stalls a level; so does a missing UI
// manager (a scene without the framework).
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <string>
#include <string_view>

class GameScreens {
public:
    GameScreens() = delete;

    static bool Open(std::string_view name);
    // Closes the open screen of that name; nothing when none is open.
    static void Close(std::string_view name);
    // Open or being opened.
    [[nodiscard]] static bool IsOpen(std::string_view name);
    // The component T on the open screen of that name, or null (also while it loads).
    template <class T> [[nodiscard]] static T* Get(std::string_view name)
    {
        Engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }

private:
    static Engine::GameObject* Find(std::string_view name);
};
