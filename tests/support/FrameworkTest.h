// Test fixture for the framework layer: a fresh engine runtime and every framework
// static unset before and after each test.
#pragma once

#include "tests/support/EngineTest.h"

namespace TestSupport {

// The framework statics (root, bus, task logic, singletons, logger) and the wiring the
// app's boot code sets (the kits' init/update hooks, the launcher's openUI) back to unset.
void ResetFramework();

class FrameworkTest : public EngineTest {
protected:
    void SetUp() override
    {
        ResetFramework();
        EngineTest::SetUp();
    }
    void TearDown() override
    {
        EngineTest::TearDown();
        ResetFramework();
    }
};

} // namespace TestSupport
