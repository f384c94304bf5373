// The level scene "Game" (the level's world, its round controller and pre-loader, the
// display, the sound player) and "LoadingScene", whose cover loads "Game" again.
#pragma once

namespace Content {

void RegisterGameScenes();

} // namespace Content
