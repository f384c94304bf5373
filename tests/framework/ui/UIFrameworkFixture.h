// Fixture of the UI framework tests: a fresh runtime and framework statics, a screen of a
// chosen size, the framework root with the UI, pool and resource kits, and helpers to
// register screen templates and to feed pointer 0 one frame at a time.
#pragma once

#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/resources/ResourcesKitRegistration.h"
#include "framework/ui/UIKitRegistration.h"
#include "framework/ui/UIManager.h"
#include "framework/ui/UITostaManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/RectTransform.h"
#include "tests/support/EngineTest.h"

#include <functional>
#include <string>

namespace UIFrameworkTests {

using namespace TernFramework::Core;

class UIFrameworkTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        ResetFrameworkStatics();
        EngineTest::SetUp();
        RegisterUIKit();
        RegisterPoolKit();
        RegisterResourceKit();
        SetScreen(1080, 1920);
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ResetFrameworkStatics();
    }

    void SetScreen(int width, int height)
    {
        runtime->app().screenWidth = width;
        runtime->app().screenHeight = height;
    }

    // The framework root with its kits; `configure` runs before Awake builds them.
    FrameworkMain* CreateRoot(const std::function<void(FrameworkMain&)>& configure = {})
    {
        FrameworkMain* root = nullptr;
        {
            Engine::BuildScope scope;
            auto* object = Engine::GameObject::Create("Framework");
            root = object->AddComponent<FrameworkMain>();
            if (configure)
                configure(*root);
        }
        return root;
    }

    // A template at `path` whose root is a UI object; `build` adds the components.
    void RegisterTemplate(const std::string& path, std::function<void(Engine::GameObject&)> build)
    {
        runtime->resources().RegisterPrefab(path, [build](Engine::GameObject& root) {
            root.ReplaceTransform<Engine::RectTransform>();
            build(root);
        });
    }

    static UIManager& Manager() { return *UIManager::instance.Get(); }

    void PointerDown(Engine::Vector2 p)
    {
        runtime->input().BeginFrame();
        runtime->input().PointerDown(0, p);
        Step();
    }
    void PointerUp(Engine::Vector2 p)
    {
        runtime->input().BeginFrame();
        runtime->input().PointerUp(0, p);
        Step();
    }
};

} // namespace UIFrameworkTests
