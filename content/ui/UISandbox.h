// "UISandbox": every widget of the UI framework on one screen opened through the screen
// manager, a toast, and a dancing character on the model stage, on the 1080 x 1920
// reference canvas in the language the device reports (--lang). Open it through the
// launcher (quiz-bridge --scene UISandbox), which builds the framework root.
#pragma once

#include <string>

namespace Content {

// Registers the scene, the screen template "UI/UISandboxScreen", the toast template and
// (when no one has yet) the role models.
void RegisterUISandboxScene();

// Names of the sandbox's parts that a check of its picture looks for.
namespace UISandboxNames {
inline constexpr const char* Stage = "ModelStageImage"; // the raw image showing the stage
inline constexpr const char* Title = "Title";
inline constexpr const char* Character = "StageCharacter";
} // namespace UISandboxNames

} // namespace Content
