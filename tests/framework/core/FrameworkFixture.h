// Fixture for framework tests: a fresh engine runtime and fresh framework statics, and
// a helper that builds the framework root with chosen settings visible in its Awake.
#pragma once

#include "framework/core/FrameworkMain.h"
#include "framework/core/FrameworkStatics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/EngineTest.h"

#include <functional>

namespace CoreTests {

class FrameworkTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        TernFramework::Core::ResetFrameworkStatics();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        TernFramework::Core::ResetFrameworkStatics();
    }

    // The root on a new root object; `configure` runs before Awake.
    TernFramework::Core::FrameworkMain* CreateRoot(
        const std::function<void(TernFramework::Core::FrameworkMain&)>& configure = {})
    {
        TernFramework::Core::FrameworkMain* root = nullptr;
        {
            Engine::BuildScope scope;
            auto* object = Engine::GameObject::Create("Framework");
            root = object->AddComponent<TernFramework::Core::FrameworkMain>();
            if (configure)
                configure(*root);
        }
        return root;
    }
};

} // namespace CoreTests
