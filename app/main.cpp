// quiz-bridge: the desktop game. `--headless` runs without a window; `--screenshot FILE`
// writes the last frame as a PNG; `--frames N` stops after N frames; `--stats` prints
// per-frame timings and peak memory at exit (after an autoplay run too, and after a stop
// signal); `--autoplay` plays levels with the bot.
#include "app/Autoplay.h"
#ifdef __EMSCRIPTEN__
#include "app/PageHints.h"
#endif
#include "content/level/LevelSandbox.h"
#include "content/roles/RolesScene.h"
#include "content/scenery/PainterSandbox.h"
#include "content/scenes/GameContent.h"
#include "content/scenes/TestScene.h"
#include "content/ui/UISandbox.h"
#include "content/video/VideoSandbox.h"
#include "framework/setup/FrameworkSetup.h"
#include "platform/engine/Log.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/sdk/NativeBridge.h"
#include "platform/sdk/Reachability.h"
#include "platform/ui/SaveProblemNotice.h"
#include "platform/video/VideoClip.h"
#include "platform/video/VideoPlayer.h"
#include "services/ads/SdkHelper.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {
struct TempDataDir {
    std::string path;
    TempDataDir()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quiz-bridge-bot-XXXXXX").string();
        if (char* made = ::mkdtemp(pattern.data()))
            path = made;
    }
    ~TempDataDir()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
};
} // namespace

int main(int argc, char** argv)
{
    Engine::HostOptions options;
    std::string scene; // empty: the game's own boot
    bool startScreen = false;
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
    app.add_option("--scene", scene, "Open this sandbox scene instead of the game");
    app.add_flag("--start-screen", startScreen, "Boot to the start screen instead of straight into the level");
    app.add_option("--lang", language, "Device language code to report instead of the locale's (e.g. ko, zh, pt)");
    app.add_option("--country", country, "Device country code to report instead of the locale's (e.g. CN, TW)");
    AutoplayOptions autoplay;
    bool autoplayOn = false;
    app.add_flag("--autoplay", autoplayOn, "Play levels with the bot and print one line per level");
    app.add_option("--levels", autoplay.levels, "Autoplay: levels to play")->check(CLI::PositiveNumber);
    app.add_option("--accuracy", autoplay.accuracy, "Autoplay: chance of a right answer")->check(CLI::Range(0.0, 1.0));
    app.add_option("--revivals", autoplay.revivals, "Autoplay: revivals taken per level")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--autoplay-sounds", autoplay.soundLog,
        "Autoplay: print each sound asked for and each change of the music, with its game time");
    app.add_option("--autoplay-shots", autoplay.shotsDir,
        "Autoplay: folder for screenshots of the first level, fail screen, wheel and prize");
    std::string ads = "simulated";
    bool offline = false;
    app.add_option("--ads", ads, "Advert back-end: simulated (local house adverts) or none (granted at once)")
        ->check(CLI::IsMember({ "none", "simulated" }));
    app.add_flag("--offline", offline, "Report no network connection whatever the system has");
    std::string logLevel;
    app.add_option("--log-level", logLevel,
           "Log lines shown on stderr: debug, info (default; warning with --autoplay), "
           "warning or error")
        ->check(CLI::IsMember({ "debug", "info", "warning", "error" }));
    app.add_flag("--stats", options.stats,
        "Print at exit: frames, median and 99th percentile of logic and render time, peak RSS");
#ifdef __EMSCRIPTEN__
    bool pageHints = false;
    app.add_flag("--page-hints", pageHints, "Publish what a browser test needs to play by touch (window.qbHints)");
#endif
    CLI11_PARSE(app, argc, argv);
    // Logs go to stderr; stdout carries only results (the bot's lines, --stats).
    Engine::LogLevel shown = autoplayOn ? Engine::LogLevel::Warning : Engine::LogLevel::Info;
    if (!logLevel.empty())
        Engine::Log::ParseLevel(logLevel, shown);
    Engine::Log::SetShownLevel(shown);
    Tern::Sdk::Helper::SdkHelper::options.ads
        = ads == "none" ? Tern::Sdk::Helper::AdsMode::None : Tern::Sdk::Helper::AdsMode::Simulated;
    Tern::Sdk::Helper::SdkHelper::options.seed = options.seed;
    Tern::Sdk::Helper::SdkHelper::options.askConsent = true;
    autoplay.seed = options.seed;

    // The bot plays from a fresh save unless told where to keep one, so that a seed gives
    // the same run every time and a player's own progress is never touched.
    std::unique_ptr<TempDataDir> botData;
    if (autoplayOn && options.dataDir.empty()) {
        botData = std::make_unique<TempDataDir>();
        options.dataDir = botData->path;
    }

    // A page steps the bot's frames as the headless host does (see HostOptions::fixedSteps).
    options.fixedSteps = autoplayOn;

    Engine::NativeBridge::SetOverride(language, country);
    // Without its packaged files the game can only sit on the loading screen: say so and stop.
    if (options.resourceRoot.empty()) {
        std::vector<std::string> tried;
        options.resourceRoot = Engine::Host::FindResourceRoot(argv[0], &tried);
        if (options.resourceRoot.empty()) {
            std::string list;
            for (const std::string& dir : tried)
                list += (list.empty() ? "" : ", ") + dir;
            std::fprintf(stderr,
                "No resource folder (one holding Data/) was found; tried %s. Name one with --resources DIR.\n",
                list.c_str());
            return 2;
        }
    } else if (std::error_code ec;
               !std::filesystem::is_directory(std::filesystem::path(options.resourceRoot) / "Data", ec)) {
        std::fprintf(stderr, "--resources %s: no Data folder there, so it is not a resource folder.\n",
            options.resourceRoot.c_str());
        return 2;
    }
    Engine::Host::SetSceneCollector(&Engine::SceneDrawer::Collect);
    auto host = Engine::CreateHost(options);
    if (!host)
        return 1;
    host->runtime().app().reachability = Engine::Sdk::ReadReachability(offline);
    // The bot's clips keep time without pictures, as on the headless host, so that a
    // clip's events come on the same frames whatever the page's decoder does.
    if (autoplayOn && Engine::Host::kPageLoop)
        Engine::VideoSettings::SetDecoding(host->runtime(), Engine::VideoDecoding::Null);
    TernFramework::Core::RegisterFrameworkKits();
    Engine::SaveProblemNotice::Install();
#ifdef __EMSCRIPTEN__
    if (pageHints)
        InstallPageHints(host->runtime());
#endif
    Content::RegisterGameContent(!startScreen, scene);
    Content::RegisterTestScene();
    Content::RegisterRolesScene();
    Content::RegisterPainterSandboxScene();
    // Question clips load by path ("Level/Video/Clip_Animals") as video clips.
    Engine::RegisterVideoClips(host->runtime().resources());
    Content::RegisterVideoSandbox();
    Content::RegisterLevelSandbox();
    Content::RegisterUISandboxScene();
    auto& scenes = host->runtime().scenes();
    // An empty name is the game itself; any other must be a sandbox scene.
    if (!scene.empty() && (scenes.BuildIndexOf(scene) < 0 || scene == "Launcher")) {
        std::string known;
        for (size_t i = 0; i < scenes.sceneCountInBuildSettings(); ++i)
            if (scenes.SceneNameAt(i) != "Launcher")
                known += "\n  " + scenes.SceneNameAt(i);
        std::fprintf(stderr, "Unknown scene '%s'. The scenes are:%s\n", scene.c_str(), known.c_str());
        return 2;
    }
    scenes.LoadScene("Launcher");
    // Both end on their own, at the frame limit, on a quit or on a stop signal; the
    // figures cover every frame run either way.
    const int code = autoplayOn ? RunAutoplay(*host, autoplay, std::cout) : host->Run();
    if (Engine::Host::kPageLoop) {
        // In a browser the page's frame loop has only begun: the host and the bot's save
        // folder stay for as long as the page does.
        (void)host.release();
        (void)botData.release();
        return code;
    }
    if (options.stats) {
        std::cout.flush();
        std::fputs(host->FrameStats().ToString().c_str(), stdout);
    }
    return code;
}
