// The first scene: the framework root and the launcher that opens the next scene once
// the framework is up.
#pragma once

#include <string>

namespace Content {

// Registers "Launcher", whose launcher opens `nextScene`.
void RegisterLauncherScene(std::string nextScene);

} // namespace Content
