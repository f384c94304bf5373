// Fixture for the resources and pooling tests: a fresh engine runtime and framework
// statics with the bus created, small templates registered by path, recorders for the
// bus channel Msg_Resouce_Load and for load callbacks, and the framework root with the
// pool and resource kits when a test wants the real per-frame ticks.
#pragma once

#include "framework/core/FrameworKits.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/resources/Resources.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/FrameworkTest.h"

#include <functional>
#include <string>
#include <vector>

namespace ResourcesTests {

using namespace TernFramework::Core;

// Everything posted on Msg_Resouce_Load while it lives: the commands, and the objects.
class BusLog {
public:
    BusLog()
    {
        NotifacitionManager::AddObserver(
            NotifyType::Msg_Resouce_Load, EventListenerDelegate::FromCallable(this, [this](NotifyEvent* e) {
                cmds.push_back(e->Cmd);
                objects.push_back(e->GameObj);
            }));
    }
    ~BusLog()
    {
        NotifacitionManager::RemoveObserver(
            NotifyType::Msg_Resouce_Load, EventListenerDelegate::FromCallable(this, [](NotifyEvent*) {}));
    }
    BusLog(const BusLog&) = delete;
    BusLog& operator=(const BusLog&) = delete;

    std::vector<std::string> cmds;
    std::vector<NotifyObject> objects;
};

// A plain load receiver; `action` runs on each delivery after it is recorded.
class LoadLog final : public IResLoadCallback {
public:
    void OnLoad(const std::string& path, const NotifyObject& _obj, const std::any& _data) override
    {
        paths.push_back(path);
        objects.push_back(_obj);
        data.push_back(_data);
        if (action)
            action(path);
    }
    std::vector<std::string> paths;
    std::vector<NotifyObject> objects;
    std::vector<std::any> data;
    std::function<void(const std::string&)> action;
};

// A scene component that receives loads; its deliveries go to an outside list, so a
// call after its destruction would be seen (and caught by the sanitizers).
class LoadReceiver final : public Engine::Behaviour, public IResLoadCallback {
public:
    std::vector<std::string>* calls = nullptr;
    void OnLoad(const std::string& path, const NotifyObject&, const std::any&) override
    {
        if (calls)
            calls->push_back(path);
    }
};

// Marks a copy of a template, so tests can tell copies apart.
class Marker final : public Engine::Behaviour {
public:
    int copy = 0;
};

class ResourcesTest : public TestSupport::FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        NotifacitionManager::getInstance();
    }

    // A template at `path` whose copies carry a Marker numbered from 1.
    void RegisterTemplate(const std::string& path)
    {
        runtime->resources().RegisterPrefab(
            path, [this](Engine::GameObject& root) { root.AddComponent<Marker>()->copy = ++copies; });
    }
    void RegisterTemplates(std::initializer_list<const char*> paths)
    {
        for (const char* path : paths)
            RegisterTemplate(path);
    }

    // A resource manager on its own object, ticked by hand with Logic().
    ResManager* CreateResManager()
    {
        Engine::BuildScope scope;
        return Engine::GameObject::Create("ResManager")->AddComponent<ResManager>();
    }

    // The framework root with the pool and resource kits plugged in; both managers are
    // ticked by the root every frame from the next Step on.
    FrameworkMain* CreateRoot()
    {
        RegisterPoolKit();
        RegisterResourceKit();
        Engine::BuildScope scope;
        return Engine::GameObject::Create("Framework")->AddComponent<FrameworkMain>();
    }

    static Engine::GameObject* CreateObject(const std::string& name, Engine::Transform* parent = nullptr)
    {
        Engine::BuildScope scope;
        return parent ? Engine::GameObject::Create(name, parent) : Engine::GameObject::Create(name);
    }

    int copies = 0;
};

} // namespace ResourcesTests
