// Plugs every framework manager into the root's kits. Boot code calls it once, before
// the framework root is created; kits whose manager has no library yet stay empty.
#pragma once

namespace TernFramework::Core {

void RegisterFrameworkKits();

} // namespace TernFramework::Core
