// Per-frame cost of a TernLerpAnimation whose group drives N members:
//   Logic/N            endless ping-pong over N transform targets (local position), whole range
//   LogicStaggered/N   the same with staggered node ranges and ease-in-out node curves
//   LogicNullTargets/N the lerp system's own overhead: members whose _Lerp does nothing
//   HandLoop/N         lower bound: a plain loop writing the same N local positions
//   RuntimeStep/N      one whole engine frame with the animation, and RuntimeStepEmpty/N without
// "allocs/frame" counts heap allocations per frame.
#include "bench/support/AllocationCounter.h"

#include "framework/lerp/TernLerpAnimation.h"
#include "framework/lerp/TernLerpTransform.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Transform.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Tern::Lerp;

namespace {

// Measures what a lerp group costs by building a Rig and timing one call per frame: the
// animation's Logic, a hand-written loop, or a whole Runtime::Step. The Members value decides what
// the rig contains, so the cases share the rest of their setup. The rig is built, and started
// where the case needs it, before the allocation count is read, which keeps setup out of both the
// timing and the count. ReportFrames then turns the difference into per-frame figures.
constexpr float kFrame = 1.0f / 60.0f;

class NullLerp : public TernLerpBase {
public:
    void _Lerp(float) override { }
};

// None builds the same objects without an animation and leaves Rig::anim null. RunLogic uses anim
// unchecked, so it must not be given None.
enum class Members { Transforms, Staggered, Null, None };

// A runtime with N member objects under one root and, unless Members::None, an animation
// driving them; the temporary data directory goes with it.
struct Rig {
    std::filesystem::path dataDir;
    std::unique_ptr<Engine::Runtime> runtime;
    // Null for Members::None. Rig holds this and the transforms as plain pointers and never
    // deletes them.
    TernLerpAnimation* anim = nullptr;
    std::vector<Engine::Transform*> transforms;

    Rig(int n, Members kind)
    {
        // The process id keeps two benchmark processes apart. Two rigs alive at once in one
        // process would share the directory, and the first one destroyed would remove it for both.
        dataDir = std::filesystem::temp_directory_path() / ("qb-bench-lerp-" + std::to_string(::getpid()));
        Engine::RuntimeConfig config;
        config.dataDir = dataDir.string();
        runtime = std::make_unique<Engine::Runtime>(config);
        Engine::BuildScope scope;
        auto* root = Engine::GameObject::Create("Panel");
        if (kind != Members::None) {
            anim = root->AddComponent<TernLerpAnimation>();
            anim->autoPlay = false;
            anim->time = 1.0f;
            anim->pingPang = true;
        }
        for (int i = 0; i < n; ++i) {
            auto* object = Engine::GameObject::Create("Member", root->transform());
            transforms.push_back(object->transform());
            if (kind == Members::None)
                continue;
            TernLerpBase* member = nullptr;
            if (kind == Members::Null) {
                member = object->AddComponent<NullLerp>();
            } else {
                auto* t = object->AddComponent<TernLerpTransform>();
                t->type = TernLerpTransformType::PositionLocal;
                // Member i travels from 0 to 1 + i on y: member 0 ends at 1, member 99 at 100.
                // HandLoop builds the same end points, so the two must change together.
                t->moveData = { Engine::Vector3(0.0f), Engine::Vector3(0.0f, 1.0f + static_cast<float>(i), 0.0f) };
                member = t;
            }
            TernLerpGroupNode node;
            node.lerp = member;
            if (kind == Members::Staggered) {
                // Each member gets half of the group's range, starting a little later than the one
                // before. With n = 1000, member 0 covers 0 to 0.5, member 500 covers 0.25 to 0.75
                // and member 999 covers 0.4995 to 0.9995, so no range passes 1.
                node.minInGroup = 0.5f * static_cast<float>(i) / static_cast<float>(n);
                node.maxInGroup = node.minInGroup + 0.5f;
                node.curve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
            }
            anim->groupNode.push_back(std::move(node));
        }
    }
    ~Rig()
    {
        // The runtime goes before its directory, so it is no longer there when the files are
        // removed. The error_code overload reports a failed removal in ec instead of throwing from
        // the destructor.
        runtime.reset();
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }
    void Start()
    {
        runtime->Step(kFrame); // Awake, Start
        // The check lets RuntimeStepEmpty share this start-up with the animated cases.
        if (anim)
            anim->Play(-1);
    }
};

void ReportFrames(benchmark::State& state, std::size_t allocationsBefore, int n)
{
    const auto frames = static_cast<double>(state.iterations());
    // A run without iterations reports 0 instead of dividing by zero.
    state.counters["allocs/frame"]
        = frames > 0 ? static_cast<double>(AllocationCount() - allocationsBefore) / frames : 0.0;
    // One item is one member in one frame: 10 frames of 1000 members give 10,000 items.
    state.SetItemsProcessed(state.iterations() * n);
}

void RunLogic(benchmark::State& state, Members kind)
{
    const int n = static_cast<int>(state.range(0));
    Rig rig(n, kind);
    rig.Start();
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        rig.anim->Logic(kFrame);
        benchmark::ClobberMemory();
    }
    ReportFrames(state, before, n);
}

void Logic(benchmark::State& state)
{
    RunLogic(state, Members::Transforms);
}
void LogicStaggered(benchmark::State& state)
{
    RunLogic(state, Members::Staggered);
}
void LogicNullTargets(benchmark::State& state)
{
    RunLogic(state, Members::Null);
}

void HandLoop(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    // This rig is not started: the loop writes the transforms directly and needs no earlier engine
    // frame.
    Rig rig(n, Members::None);
    std::vector<Engine::Vector3> ends;
    for (int i = 0; i < n; ++i)
        ends.emplace_back(0.0f, 1.0f + static_cast<float>(i), 0.0f);
    float tick = 0.0f;
    bool forward = true;
    const std::size_t before = AllocationCount();
    for (auto _ : state) {
        tick += kFrame;
        // Rounding can carry tick past 1, so it is clamped to make each leg finish exactly on its
        // end point. The next leg restarts at 0 with the direction flipped: on the way back, a
        // tick of 0.25 gives p = 0.75.
        if (tick > 1.0f)
            tick = 1.0f;
        const float p = forward ? tick : 1.0f - tick;
        for (int i = 0; i < n; ++i)
            rig.transforms[static_cast<size_t>(i)]->SetLocalPosition(ends[static_cast<size_t>(i)] * p);
        if (tick >= 1.0f) {
            tick = 0.0f;
            forward = !forward;
        }
        benchmark::ClobberMemory();
    }
    ReportFrames(state, before, n);
}

void RunSteps(benchmark::State& state, Members kind)
{
    // Unlike RunLogic, this never touches rig.anim, so Members::None is allowed.
    const int n = static_cast<int>(state.range(0));
    Rig rig(n, kind);
    rig.Start();
    const std::size_t before = AllocationCount();
    for (auto _ : state)
        rig.runtime->Step(kFrame);
    ReportFrames(state, before, n);
}

void RuntimeStep(benchmark::State& state)
{
    RunSteps(state, Members::Transforms);
}
void RuntimeStepEmpty(benchmark::State& state)
{
    RunSteps(state, Members::None);
}

} // namespace

// Only this case shows scaling; the others run at 1000, to be read against Logic/1000.
BENCHMARK(Logic)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LogicStaggered)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LogicNullTargets)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(HandLoop)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuntimeStep)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(RuntimeStepEmpty)->Arg(1000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
