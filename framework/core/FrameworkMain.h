// The framework root: one component on a root object of the first scene. On creation
// it survives all later scene loads, picks the logger and builds the seven kits; every
// frame it ticks them in order with the unscaled frame time.
#pragma once

#include "framework/core/FrameworKit.h"
#include "framework/core/FrameworKits.h"
#include "platform/engine/Component.h"
#include "platform/math/Vector.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace TernFramework::Core {

class FrameworkMain : public Engine::Behaviour {
public:
    // Set first thing in Awake; cleared when this root goes.
    static inline FrameworkMain* instance = nullptr;

    Engine::Vector2 screenSize { 1080.0f, 1920.0f };
    float task_tick = 0.15f;
    int32_t sound_pool_max = 50;
    bool isDev = true;
    bool isAlwaysLight = true;

    std::unique_ptr<UIKit> uiKit;
    std::unique_ptr<DataKit> dataKit;
    std::unique_ptr<AudioKit> audioKit;
    std::unique_ptr<PoolKit> poolKit;
    std::unique_ptr<EventKit> eventKit;
    std::unique_ptr<TaskKit> taskKit;
    std::unique_ptr<ResourceKit> resourceKit;
    // The kits above in creation order; not owning.
    std::vector<FrameworKit*> kitArr;

    ~FrameworkMain() override;

    void Awake() override;
    // An exception from a kit ends this frame's pass; the engine reports it.
    void Update() override;
    void OnApplicationPause(bool pause) override;

private:
    template <class Kit> void Build(std::unique_ptr<Kit>& field);
};

} // namespace TernFramework::Core
