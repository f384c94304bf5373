// Plugs the pool manager and the resource manager into the framework root's pool and
// resource kits. The boot calls both once before the root is created.
#pragma once

namespace TernFramework::Core {

// The pool kit then finds or creates the PoolManager under the root, stores it in
// PoolManager::instance and in the kit, and every frame calls UsingLogic with the
// unscaled frame time.
void RegisterPoolKit();

// The resource kit then finds or creates the ResManager under the root, stores it in
// ResManager::instance and in the kit, calls Init(), and every frame calls Logic().
void RegisterResourceKit();

} // namespace TernFramework::Core
