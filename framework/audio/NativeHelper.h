// The game's door to the operating system: app version, device language and country.
// It binds the native side once (Init); every query is a fresh call into the bridge.
#pragma once

#include "platform/sdk/NativeBridge.h"

#include <optional>
#include <string>

namespace TernFramework::Core {

class NativeHelper {
public:
    // The activity the bridge is called with; bound by Init (or by the first query).
    static inline std::optional<Engine::NativeActivity> currentActivity;

    // Binds the current activity. Boot calls it first thing.
    static void Init();

    [[nodiscard]] static std::string GetAppVersion();
    // ISO country code such as "CN"; may be empty.
    [[nodiscard]] static std::string GetCountry();
    // Two-letter ISO language code such as "zh". Logs the call and its result.
    [[nodiscard]] static std::string GetLanguage();

private:
    static const Engine::NativeActivity& Activity();
};

} // namespace TernFramework::Core
