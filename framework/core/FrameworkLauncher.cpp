// Launcher start-up.
#include "framework/core/FrameworkLauncher.h"

#include "framework/core/SceneHelper.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Application.h"

namespace TernFramework::Core {

// Sets the frame rate in Awake and begins the game from Start, through the virtual GameStart so
// that a derived launcher can replace that step.
void FrameworkLauncher::Awake()
{
    Engine::Application::SetTargetFrameRate(FrameRate);
}

void FrameworkLauncher::Start()
{
    GameStart();
}

void FrameworkLauncher::GameStart()
{
    if (!LauncheUI.empty()) {
        if (openUI)
            openUI(LauncheUI);
        else
            TernDebug::Error("FrameworkLauncher: cannot open " + LauncheUI + ", no UI manager is registered");
        // A named start screen rules out the scene load, even if only the error was logged.
        return;
    }
    SceneHelper::LoadScene(LauncheScene);
}

} // namespace TernFramework::Core
