// The reset switch over every framework static.
#include "framework/core/FrameworkStatics.h"

#include "framework/core/FrameworkMain.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/TaskLogic.h"
#include "framework/core/TernDebug.h"

#include <vector>

namespace TernFramework::Core {
namespace {
// Clears the framework's global state in one call: the fixed singletons, then the enrolled reset
// functions in enrolment order, then the logger.
std::vector<void (*)()>& Resets()
{
    // Built on first use, so static initialisers in other translation units can enrol in whatever
    // order they run.
    static std::vector<void (*)()> resets;
    return resets;
}
} // namespace

void detail::EnrolStaticReset(void (*reset)())
{
    Resets().push_back(reset);
}

void ResetFrameworkStatics()
{
    FrameworkMain::instance = nullptr;
    NotifacitionManager::instance.reset();
    TaskLogic::Instance.reset();
    for (auto reset : Resets())
        reset();
    TernDebug::logInstance.reset();
}

} // namespace TernFramework::Core
