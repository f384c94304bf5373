// PLACEHOLDER screen templates ("UI/<screen>") and the level scene's heads-up display,
// until the finished screens replace them: plain panels with a label, carrying the
// placeholder screen components.
#pragma once

namespace Engine {
class Transform;
}
class UI_GamePlay;
class UI_RoundTips;
class UIGameSkin;
class NoIntnect;

namespace Content {

void RegisterScreenTemplates();

// The display of the level scene, built inside a scene builder.
struct GameDisplay {
    UI_GamePlay* gamePlay = nullptr;
    UI_RoundTips* roundTips = nullptr;
    UIGameSkin* skin = nullptr;
    NoIntnect* noNetwork = nullptr;
};
GameDisplay BuildGameDisplay();

} // namespace Content
