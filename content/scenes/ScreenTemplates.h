// The game's screen templates ("UI/<screen>", the skin card) and the level scene's
// heads-up display. One look throughout: a deep blue ground, white rounded cards, dark ink,
// coloured rounded buttons with a shape on each, and every text through the language table.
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

// Names of template parts that tests and tools look up.
namespace ScreenParts {
inline constexpr const char* Title = "Title";
inline constexpr const char* Wheel = "Wheel";
} // namespace ScreenParts

} // namespace Content
