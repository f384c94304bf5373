// Plugs the data manager into the framework root's data kit. The boot calls it once
// before the root is created; it is built only when the framework runtime is part of the
// build (framework/data/kit/).
#pragma once

namespace TernFramework::Core {

// The data kit then finds or creates the DataManager under the root, stores it in
// DataManager::instance and in the kit, and calls Create() (the group "Default").
void RegisterDataKit();

} // namespace TernFramework::Core
