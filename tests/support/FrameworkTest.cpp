/*
 * Unwires the framework between tests: the core statics first, then the hooks of the five kits and
 * the launcher's openUI, which are static and would otherwise carry over into the next test.
 */
#include "tests/support/FrameworkTest.h"

#include "framework/core/FrameworKits.h"
#include "framework/core/FrameworkLauncher.h"
#include "framework/core/FrameworkStatics.h"

namespace TestSupport {
namespace {
template <class Kit> void Unhook()
{
    Kit::init = nullptr;
    Kit::update = nullptr;
}
} // namespace

void ResetFramework()
{
    using namespace TernFramework::Core;
    ResetFrameworkStatics();
    Unhook<UIKit>();
    Unhook<DataKit>();
    Unhook<AudioKit>();
    Unhook<PoolKit>();
    Unhook<ResourceKit>();
    FrameworkLauncher::openUI = nullptr;
}

} // namespace TestSupport
