// quiz-bridge: the desktop game. `--headless` runs without a window; `--screenshot FILE`
// writes the last frame as a PNG; `--frames N` stops after N frames; `--stats` prints
// per-frame timings and peak memory at exit.
#include "content/level/LevelSandbox.h"
#include "content/roles/RolesScene.h"
#include "content/scenery/PainterSandbox.h"
#include "content/scenes/LauncherScene.h"
#include "content/scenes/TestScene.h"
#include "content/ui/UISandbox.h"
#include "content/video/VideoSandbox.h"
#include "framework/setup/FrameworkSetup.h"
#include "platform/engine/Log.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/ui/SaveProblemNotice.h"
#include "platform/video/VideoClip.h"

#include <CLI/CLI.hpp>

#include <cstdio>

int main(int argc, char** argv)
{
    Engine::HostOptions options;
    std::string scene = "TestScene";
    std::string language, country;
    CLI::App app { "Quiz Bridge" };
    app.add_flag("--headless", options.headless, "Run without a window (null render and audio devices)");
    app.add_option("--frames", options.frames, "Stop after this many frames");
    app.add_option("--screenshot", options.screenshotPath, "Write the last frame to this PNG file");
    app.add_option("--screenshot-frame", options.screenshotFrame, "Take the screenshot after this frame instead");
    app.add_option("--data-dir", options.dataDir, "Folder of saved progress and settings");
    app.add_option("--resources", options.resourceRoot, "Folder of the packaged resources");
    app.add_option("--width", options.width, "Window width in pixels");
    app.add_option("--height", options.height, "Window height in pixels");
    app.add_flag("--gles", options.gles, "Draw with an OpenGL ES 3.0 context, as on phones");
    app.add_option("--seed", options.seed, "Seed of the shared random generator");
    app.add_option("--scene", scene, "Scene the launcher opens");
    app.add_option("--lang", language, "Device language code to report instead of the locale's (e.g. ko, zh, pt)");
    app.add_option("--country", country, "Device country code to report instead of the locale's (e.g. CN, TW)");
    app.add_flag("--stats", options.stats,
        "Print at exit: frames, median and 99th percentile of logic and render time, peak RSS");
    CLI11_PARSE(app, argc, argv);

    Engine::NativeBridge::SetOverride(language, country);
    if (options.resourceRoot.empty())
        options.resourceRoot = Engine::Host::FindResourceRoot(argv[0]);
    Engine::Host::SetSceneCollector(&Engine::SceneDrawer::Collect);
    auto host = Engine::CreateHost(options);
    if (!host)
        return 1;
    TernFramework::Core::RegisterFrameworkKits();
    Engine::SaveProblemNotice::Install();
    Content::RegisterLauncherScene(scene);
    Content::RegisterTestScene();
    Content::RegisterRolesScene();
    Content::RegisterPainterSandboxScene();
    // Question clips load by path ("Level/Video/Clip_Animals") as video clips.
    Engine::RegisterVideoClips(host->runtime().resources());
    Content::RegisterVideoSandbox();
    Content::RegisterLevelSandbox();
    Content::RegisterUISandboxScene();
    auto& scenes = host->runtime().scenes();
    if (scenes.BuildIndexOf(scene) < 0 || scene == "Launcher") {
        std::string known;
        for (size_t i = 0; i < scenes.sceneCountInBuildSettings(); ++i)
            if (scenes.SceneNameAt(i) != "Launcher")
                known += "\n  " + scenes.SceneNameAt(i);
        std::fprintf(stderr, "Unknown scene '%s'. The scenes are:%s\n", scene.c_str(), known.c_str());
        return 2;
    }
    scenes.LoadScene("Launcher");
    const int code = host->Run();
    if (options.stats)
        std::fputs(host->FrameStats().ToString().c_str(), stdout);
    return code;
}
