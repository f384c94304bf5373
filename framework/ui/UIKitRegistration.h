// Plugs the screen manager and the toast manager into the framework root's UI kit.
#pragma once

namespace TernFramework::Core {

void RegisterUIKit();

} // namespace TernFramework::Core
