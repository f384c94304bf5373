// One switch that returns every framework static (root, bus, task logic, plain
// singletons, logger) to its unset state, so each test starts from a fresh framework.
// The game never calls it: the statics live until the process ends.
#pragma once

namespace TernFramework::Core {

// Clears FrameworkMain::instance, NotifacitionManager::instance, TaskLogic::Instance,
// every Singleton<T>::I created so far and TernDebug::logInstance. Registration hooks
// of the kits and of the launcher are left as they are: they are wiring, not state.
void ResetFrameworkStatics();

namespace detail {
// Singleton<T> enrols its reset here on first creation.
void EnrolStaticReset(void (*reset)());
} // namespace detail

} // namespace TernFramework::Core
