// What a browser test needs to play the game by touch as a person would, published to the
// page (window.qbHints) a few times a second: the open screens, the level and its state,
// the screen points of the right board and of a wrong one while the player may answer,
// and every button that can be pressed now with its text and rectangle. It only looks:
// the test's own touch events do the playing. Installed by the web build's page when
// asked for (?hints); the desktop build has no page.
#pragma once

namespace Engine {
class Runtime;
}

void InstallPageHints(Engine::Runtime& runtime);
