// The first scene. With a scene name it is the sandbox launcher (framework root, then
// that scene); without one it is the game's boot: framework root, the boot component,
// the global data holder and the haptics controller, all kept across scene loads.
#pragma once

#include <string>

namespace Content {

// `autoStart`: the boot goes straight into "Game" instead of opening the start screen.
void RegisterLauncherScene(std::string nextScene, bool autoStart = true);

} // namespace Content
