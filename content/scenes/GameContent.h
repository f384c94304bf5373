// Everything the game registers before it boots: sounds, character models and skin
// pictures, the screens, and the scenes "Launcher", "LoadingScene" and "Game".
#pragma once

#include <string>

namespace Content {

// `autoStart` and `sandboxScene` as in RegisterLauncherScene.
void RegisterGameContent(bool autoStart = true, const std::string& sandboxScene = {});

} // namespace Content
