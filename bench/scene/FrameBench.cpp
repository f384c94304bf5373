// One frame of a stage with eight animated characters, as the headless host runs it:
// input, Runtime::Step (behaviours, tweens, the animation players) and the scene drawer
// filling a frame for the null render device. BM_Frame is the whole frame; BM_Collect is
// the drawer alone on a posed stage. BM_LevelFrame is a frame of the real game: booted
// as the game boots, the level scene past its pre-load, the crowd at the start line.
//
//   bench_frame [--resources DIR] [benchmark flags]
#include "content/roles/RoleModels.h"
#include "content/scenes/GameContent.h"
#include "framework/core/FrameworkStatics.h"
#include "framework/setup/FrameworkSetup.h"
#include "game/flow/GameController.h"
#include "game/flow/GameScreens.h"
#include "game/map/MapManager.h"
#include "game/roles/AnimacerController.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/host/Host.h"
#include "platform/render/RenderFrame.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <unistd.h>

namespace {
// Filled by main before the benchmarks run, because each stage reads it while it is being
// constructed.
std::string g_resources;
// Also the length of the kinds table in Stage, which is indexed by character number: raising this
// needs as many more entries there.
constexpr int kCharacters = 8;

// A posed scene built without the game's own boot: models in a row, one light and one camera. Each
// benchmark call makes its own, so no state carries over in the host from one run to the next.
struct Stage {
    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Host> host;
    // Counts just the models that loaded and had an AnimacerController to play. The benchmarks
    // compare it with kCharacters, so a partly filled stage is reported instead of timed.
    int characters = 0;

    Stage()
    {
        // The process id keeps two benchmark runs at the same time out of each other's data.
        dataDir = std::filesystem::temp_directory_path() / ("qb-bench-frame-" + std::to_string(::getpid()));
        Engine::HostOptions o;
        o.headless = true;
        o.resourceRoot = g_resources;
        o.dataDir = dataDir.string();
        Engine::Host::SetSceneCollector(&Engine::SceneDrawer::Collect);
        host = Engine::CreateHost(o);
        Content::RegisterRoleModels();
        const auto roles = Content::ReadRoleTable();
        const PlayerAniType kinds[]
            = { PlayerAniType::Run, PlayerAniType::Walk, PlayerAniType::Dance, PlayerAniType::Stand,
                  PlayerAniType::RushRun, PlayerAniType::ShowPose, PlayerAniType::Run, PlayerAniType::Walk };
        // Roles repeat when the table is shorter than the cast: with three roles, character 7
        // takes entry 7 % 3 = 1. The test for an empty table also keeps that modulo from dividing
        // by zero.
        for (int i = 0; i < kCharacters && !roles.empty(); ++i) {
            auto prefab = Engine::Resources::Load<Engine::Prefab>(roles[static_cast<size_t>(i) % roles.size()].model);
            Engine::GameObject* model = prefab ? Engine::Instantiate(prefab) : nullptr;
            if (!model)
                continue;
            // The row runs from x = 0 to 7 * 1.5 = 10.5, so the camera at x = 5 stands near its
            // middle.
            model->transform()->SetPosition({ static_cast<float>(i) * 1.5f, 0, 0 });
            if (auto* c = model->GetComponent<AnimacerController>()) {
                c->Play(kinds[i], nullptr, 0.2f);
                ++characters;
            }
        }
        auto* light = Engine::GameObject::Create("Light");
        light->AddComponent<Engine::Light>();
        auto* camera = Engine::GameObject::Create("Camera");
        camera->AddComponent<Engine::Camera>();
        camera->transform()->SetPosition({ 5, 2, -10 });
        for (int i = 0; i < 10; ++i) // past Start and the first fades
            host->StepFrame();
    }
    ~Stage()
    {
        // The host goes first, while its data folder still exists. The removal takes an error code
        // because an exception leaving a destructor would end the process.
        host.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

void BM_Frame(benchmark::State& state)
{
    // Built before the loop, so loading and the warm-up frames stay out of the measured time.
    Stage stage;
    if (stage.characters != kCharacters) {
        state.SkipWithError("the role models could not be loaded (pass --resources DIR)");
        return;
    }
    for (auto _ : state)
        stage.host->StepFrame();
    state.counters["characters"] = stage.characters;
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

void BM_Collect(benchmark::State& state)
{
    // Nothing steps the host inside this loop, so every iteration collects the same pose.
    Stage stage;
    if (stage.characters != kCharacters) {
        state.SkipWithError("the role models could not be loaded (pass --resources DIR)");
        return;
    }
    size_t items = 0;
    for (auto _ : state) {
        // A new frame each time, so the growth of its storage from empty is part of the measured
        // cost.
        Engine::RenderFrame frame;
        Engine::SceneDrawer::Collect(stage.host->runtime(), *stage.host->renderDevice(), frame, 540, 960);
        items = frame.items.size();
        // Makes the item storage count as used, so the optimiser cannot drop the work that filled
        // it.
        benchmark::DoNotOptimize(frame.items.data());
    }
    state.counters["items"] = static_cast<double>(items);
}
BENCHMARK(BM_Collect)->Unit(benchmark::kMicrosecond);

// The game as main boots it, stepped until the level is on screen.
struct Level {
    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Host> host;
    // Stays false when the level never appears within the frame limit; the benchmark then reports
    // an error instead of timing a loading screen.
    bool shown = false;

    Level()
    {
        dataDir = std::filesystem::temp_directory_path() / ("qb-bench-level-" + std::to_string(::getpid()));
        Engine::HostOptions o;
        o.headless = true;
        o.resourceRoot = g_resources;
        o.dataDir = dataDir.string();
        Engine::Host::SetSceneCollector(&Engine::SceneDrawer::Collect);
        host = Engine::CreateHost(o);
        TernFramework::Core::RegisterFrameworkKits();
        Content::RegisterGameContent(true, "");
        host->runtime().scenes().LoadScene("Launcher");
        // The limit ends the wait when the resources are missing or the boot stalls, where waiting
        // on the condition alone would hang.
        for (int frame = 0; frame < 6000 && !shown; ++frame) {
            host->StepFrame();
            // Looked up again on every frame, since the object may not exist until the boot has
            // moved on to its scene.
            Engine::GameObject* object = Engine::GameObject::Find("GameController");
            GameController* game = object ? object->GetComponent<GameController>() : nullptr;
            // Map chunks alone are not enough: they can be there while a cover still hides them,
            // so both cover screens must be closed too.
            shown = game && game->mapManager && !game->mapManager->chunks.empty() && !GameScreens::IsOpen("UILoading")
                && !GameScreens::IsOpen("UIChangeScene");
        }
        for (int i = 0; i < 60 && shown; ++i) // past the covers' fades
            host->StepFrame();
    }
    ~Level()
    {
        // The order matters: the host and its objects are destroyed while the framework's statics
        // are still in place, then the statics are reset so that another Level in this process can
        // boot from the start.
        host.reset();
        TernFramework::Core::ResetFrameworkStatics();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
};

void BM_LevelFrame(benchmark::State& state)
{
    Level level;
    if (!level.shown) {
        state.SkipWithError("the level did not come up (pass --resources DIR)");
        return;
    }
    for (auto _ : state)
        level.host->StepFrame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);
} // namespace

// Takes out --resources before the benchmark library sees the arguments. For "bench_frame
// --resources data --benchmark_filter=BM_Frame", rest holds the program name and the filter.
int main(int argc, char** argv)
{
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        // A --resources with no value after it is passed on with the rest, and when the flag is
        // repeated the last folder wins.
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc)
            g_resources = argv[++i];
        else
            rest.push_back(argv[i]);
    }
    if (g_resources.empty())
        g_resources = Engine::Host::FindResourceRoot(argv[0]);
    if (g_resources.empty()) {
        std::fprintf(stderr, "No resource folder was found; name one with --resources DIR.\n");
        return 2;
    }
    // A separate count, because Initialize lowers it as it removes the flags it recognises.
    int n = static_cast<int>(rest.size());
    benchmark::Initialize(&n, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
