// Fixture for framework tests: the shared framework fixture and a helper that builds the framework root with chosen
// settings visible in its Awake.
#pragma once

#include "framework/core/FrameworkMain.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "tests/support/FrameworkTest.h"

#include <functional>

namespace CoreTests {

class FrameworkTest : public TestSupport::FrameworkTest {
protected:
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
