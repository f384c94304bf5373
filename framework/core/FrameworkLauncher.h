// The launcher component of the first scene: sets the frame rate when created and
// starts the game when it first becomes active, by opening a start screen or loading
// the launch scene. The boot component derives from it and overrides GameStart.
#pragma once

#include "platform/engine/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace TernFramework::Core {

class FrameworkLauncher : public Engine::Behaviour {
public:
    // Opens a screen by name (single, no data, no callback). Set by the UI library's
    // registration; while unset, a launcher with a start screen logs an error instead.
    static inline std::function<void(const std::string&)> openUI;

    std::string LauncheScene;
    std::string LauncheUI;
    int32_t FrameRate = 60;

    void Awake() override;
    void Start() override;
    virtual void GameStart();
};

} // namespace TernFramework::Core
