// A frame of 10,000 copies of one mesh, every copy moved every frame: through one painter
// (instance objects moved, one instanced draw) against 10,000 mesh renderers (transforms
// moved, one item each). A frame is Runtime::Step, the scene drawer and the device's
// Render; the counters give the device's draw calls and items per frame.
//
//   bench_painters [benchmark flags]
// The *_Gl cases draw through the GL device of a hidden window (SDL_VIDEODRIVER=offscreen
// needs no display) and are skipped when none opens; they include the driver's own CPU time
// (on a software rasteriser that is the drawing itself).
#include "framework/rendering/GPUInstance.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/graphics/Material.h"
#include "platform/graphics/Renderer.h"
#include "platform/graphics/SceneDrawer.h"
#include "platform/render/GlRenderDevice.h"
#include "platform/render/GlWindow.h"
#include "platform/render/NullRenderDevice.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

using namespace Engine;
using namespace TernFramework::Core::Rendering;

constexpr int kCopies = 10000;
constexpr int kSide = 100;
constexpr int kWidth = 540;
constexpr int kHeight = 960;

Vector3 GridPosition(int i, float t)
{
    const float x = static_cast<float>(i % kSide) - kSide * 0.5f;
    const float z = static_cast<float>(i / kSide);
    return { x * 0.6f, 0.3f * std::sin(t * 2.0f + x * 0.3f + z * 0.2f), 10.0f + z * 0.6f };
}

struct World {
    std::filesystem::path dataDir;
    std::unique_ptr<Runtime> runtime;
    std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>(MakeSphereMesh(8, 6));
    std::vector<std::shared_ptr<GPUInstance_Item>> items;
    std::vector<Transform*> transforms;
    float t = 0;

    explicit World(bool painter)
    {
        dataDir = std::filesystem::temp_directory_path() / ("qb-bench-painters-" + std::to_string(::getpid()));
        RuntimeConfig config;
        config.dataDir = dataDir.string();
        runtime = std::make_unique<Runtime>(config);
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->transform()->SetPosition({ 0, 20, -15 });
        camera->transform()->SetEulerAngles({ 35, 0, 0 });
        GameObject::Create("Light")->AddComponent<Light>();
        auto material = std::make_shared<Material>(Color { 0.9f, 0.6f, 0.3f, 1 });
        if (painter) {
            auto* p = GameObject::Create("Painter")->AddComponent<GPUInstance_Painter_Transform_Color>();
            p->instanceMesh = mesh;
            p->instanceMaterial = material;
            p->boundsSize = { 200, 50, 200 };
            GPUInstanceObjects objs;
            for (int i = 0; i < kCopies; ++i) {
                auto item = std::make_shared<GPUInstance_Item>(GridPosition(i, 0), Vector3 { 0.5f, 0.5f, 0.5f },
                    Vector4 { 0, 0, 0, 1 }, Vector4 { 0.5f + 0.5f * (i % 7) / 6.0f, 0.7f, 1.0f, 1 });
                items.push_back(item);
                objs.push_back(std::move(item));
            }
            p->Init(objs);
        } else {
            for (int i = 0; i < kCopies; ++i) {
                auto* r = GameObject::Create("Copy")->AddComponent<MeshRenderer>();
                r->mesh = mesh;
                r->SetSharedMaterial(material);
                r->transform()->SetPosition(GridPosition(i, 0));
                r->transform()->SetLocalScale({ 0.5f, 0.5f, 0.5f });
                transforms.push_back(r->transform());
            }
        }
    }
    ~World()
    {
        SceneDrawer::Current().DetachDevice();
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    void Frame(IRenderDevice& device, int width = kWidth, int height = kHeight)
    {
        t += 1.0f / 60.0f;
        for (size_t i = 0; i < items.size(); ++i)
            items[i]->SetPosition(GridPosition(static_cast<int>(i), t));
        for (size_t i = 0; i < transforms.size(); ++i)
            transforms[i]->SetPosition(GridPosition(static_cast<int>(i), t));
        runtime->Step(1.0 / 60.0);
        RenderFrame frame;
        SceneDrawer::Collect(*runtime, device, frame, width, height);
        device.Render(frame, width, height);
    }
};

void Report(benchmark::State& state, const RenderStats& stats, bool null)
{
    // The null device issues no calls; what the GL device would issue is one per item
    // and one per instanced draw.
    state.counters["draw_calls"] = static_cast<double>(null ? stats.drawItems + stats.instancedDraws : stats.drawCalls);
    state.counters["items"] = static_cast<double>(stats.drawItems);
    state.counters["instances"] = static_cast<double>(stats.instances);
}

void RunNull(benchmark::State& state, bool painter)
{
    World world(painter);
    NullRenderDevice device;
    world.Frame(device);
    for (auto _ : state)
        world.Frame(device);
    Report(state, device.Stats(), true);
}

void RunGl(benchmark::State& state, bool painter, bool storage)
{
    // The argument is the picture's width; a small picture leaves the submission cost.
    GlWindowOptions options;
    options.width = static_cast<int>(state.range(0));
    options.height = options.width * kHeight / kWidth;
    options.hidden = true;
    options.vsync = false;
    auto window = GlWindow::Create(options);
    auto device = window ? GlRenderDevice::Create() : nullptr;
    if (!device) {
        state.SkipWithError("no GL window (try SDL_VIDEODRIVER=offscreen)");
        return;
    }
    if (painter && device->UseStorageBuffers(storage) != storage) {
        state.SkipWithError("no storage-buffer path on this context");
        return;
    }
    {
        World world(painter);
        world.Frame(*device, options.width, options.height);
        for (auto _ : state) {
            world.Frame(*device, options.width, options.height);
            window->Swap();
        }
        Report(state, device->Stats(), false);
    }
    device.reset();
}

void BM_Painter_Null(benchmark::State& state)
{
    RunNull(state, true);
}
void BM_Renderers_Null(benchmark::State& state)
{
    RunNull(state, false);
}
void BM_Painter_Gl_Storage(benchmark::State& state)
{
    RunGl(state, true, true);
}
void BM_Painter_Gl_Attributes(benchmark::State& state)
{
    RunGl(state, true, false);
}
void BM_Renderers_Gl(benchmark::State& state)
{
    RunGl(state, false, false);
}

BENCHMARK(BM_Painter_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Renderers_Null)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painter_Gl_Storage)->Arg(kWidth)->Arg(54)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Painter_Gl_Attributes)->Arg(kWidth)->Arg(54)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Renderers_Gl)->Arg(kWidth)->Arg(54)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
