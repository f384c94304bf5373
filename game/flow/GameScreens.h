// How the level flow opens and closes its screens by class name ("UIGameWin" ...).
//
// Until the UI manager takes over (`opener` set), a screen is the template "UI/<name>"
// instantiated into the keep-alive scene, so a cover opened at boot outlives the scene
// change it hides. One copy per name: opening an open screen does nothing. A missing
// template is one log line and Open returns false; callers then take the way on that
// the screen would have taken, so a missing screen never stalls a level.
#pragma once

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <map>
#include <string>
#include <string_view>

class GameScreens {
public:
    GameScreens() = delete;

    // Replaces the built-in opener; returns whether the screen exists.
    static inline std::function<bool(std::string_view)> opener;

    static bool Open(std::string_view name);
    // Destroys the open screen of that name; nothing when none is open.
    static void Close(std::string_view name);
    [[nodiscard]] static bool IsOpen(std::string_view name);
    // The component T on the open screen of that name, or null.
    template <class T> [[nodiscard]] static T* Get(std::string_view name)
    {
        Engine::GameObject* go = Find(name);
        return go ? go->GetComponent<T>() : nullptr;
    }
    // Forgets every screen (a new runtime in tests); destroys those still alive.
    static void Reset();

private:
    static Engine::GameObject* Find(std::string_view name);
    static std::map<std::string, Engine::Ref<Engine::GameObject>, std::less<>>& screens();
};
