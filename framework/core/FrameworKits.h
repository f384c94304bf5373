// The seven kits, in creation and tick order: UIKit, DataKit, AudioKit, PoolKit,
// EventKit, TaskKit, ResourceKit.
//
// EventKit and TaskKit are complete here. The other five drive managers that live in
// other framework libraries (UI, data, audio, resources), which this library must not
// depend on. Each of those kits therefore has two static hooks, `init` and `update`,
// and is empty while they are unset. The manager's library provides a registration
// call that sets them, invoked explicitly by the app's boot code before the root is
// created (no static-initialisation tricks), for example:
//
//   void RegisterDataKit() {
//       DataKit::init = [](DataKit& kit, Engine::GameObject& root) {
//           auto* m = ManagerHelper::AcitveManager<DataManager>(&root);
//           DataManager::instance = m; kit.dataManager = m; m->Create();
//       };
//   }
//
// `init` runs inside OnInit with the root object; `update` runs inside OnUpdate with
// the unscaled frame time. The manager fields are weak handles to the components
// under the root; their types are only declared here.
#pragma once

#include "framework/core/FrameworKit.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"

#include <functional>
#include <memory>

namespace TernFramework::Core {

class UIManager;
class UITostaManager;
class DataManager;
class AudioManager;
class PoolManager;
class ResManager;
class TaskLogic;

namespace detail {
// The root's object, or null (logged) when no root exists.
Engine::GameObject* FrameworkRootObject();

// A kit whose work is plugged in by the library of its manager.
template <class Kit> class HookedKit : public FrameworKit {
public:
    using InitHook = std::function<void(Kit& kit, Engine::GameObject& root)>;
    using UpdateHook = std::function<void(Kit& kit, float deltaTime)>;
    static inline InitHook init;
    static inline UpdateHook update;

    void OnInit() override
    {
        if (!init)
            return;
        if (Engine::GameObject* root = FrameworkRootObject())
            init(static_cast<Kit&>(*this), *root);
    }
    void OnUpdate(float deltaTime) override
    {
        if (update)
            update(static_cast<Kit&>(*this), deltaTime);
    }
    void OnDestory() override { }
};
} // namespace detail

class UIKit final : public detail::HookedKit<UIKit> {
public:
    Engine::Ref<UIManager> manager;
    Engine::Ref<UITostaManager> tostaManager;
};

class DataKit final : public detail::HookedKit<DataKit> {
public:
    Engine::Ref<DataManager> dataManager;
};

class AudioKit final : public detail::HookedKit<AudioKit> {
public:
    Engine::Ref<AudioManager> manager;
};

class PoolKit final : public detail::HookedKit<PoolKit> {
public:
    Engine::Ref<PoolManager> poolManager;
};

// Creates the bus singleton and its event pool.
class EventKit final : public FrameworKit {
public:
    void OnInit() override;
    void OnUpdate(float) override { }
    void OnDestory() override { }
};

// Creates TaskLogic::Instance with checkDelay = FrameworkMain::task_tick and ticks it.
class TaskKit final : public FrameworKit {
public:
    std::shared_ptr<TaskLogic> timerTask;

    void OnInit() override;
    void OnUpdate(float deltaTime) override;
    void OnDestory() override { }
};

class ResourceKit final : public detail::HookedKit<ResourceKit> {
public:
    Engine::Ref<ResManager> resManager;
};

} // namespace TernFramework::Core
