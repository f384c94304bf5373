// One frame of 1,000 and 10,000 running float tweens: TweenManager::Update against tweeny's
// step over as many tweens of the same length and ease. Both sides write each value through
// a setter (a std::function per tween), as a game's tween of a property does. "allocs/frame"
// counts heap allocations during the timed frames and must read 0 for the manager in the
// steady state.
#include "bench/support/AllocationCounter.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>
#include <tweeny.h>

#include <functional>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFrameMs = 16;
// Every frame moves every tween along the common single-loop path: before a tween would
// finish, both sides start their tweens again outside the timed and counted frames.
constexpr float kLength = 1000.0f;
constexpr int64_t kFramesPerRun = static_cast<int64_t>(kLength / kFrame) - 600;

void ReportAllocations(benchmark::State& state, size_t before)
{
    const size_t allocations = AllocationCount() - before;
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <Engine::Ease ease> void BM_TweenManagerFloat(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Engine::TweenManager manager;
    manager.MakeCurrent();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    auto start = [&] {
        manager.KillAll();
        for (int i = 0; i < count; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kLength)->SetEase(ease);
        }
        manager.Update(kFrame, kFrame); // every tween started
    };
    start();
    size_t restartAllocations = 0;
    int64_t frames = 0;
    const size_t before = AllocationCount();
    for (auto _ : state) {
        if (++frames % kFramesPerRun == 0) {
            state.PauseTiming();
            const size_t at = AllocationCount();
            start();
            restartAllocations += AllocationCount() - at;
            state.ResumeTiming();
        }
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before + restartAllocations);
    if (manager.ActiveCount() != count)
        state.SkipWithError("a tween finished during the run");
}

template <class Easing> void BM_TweenyFloat(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    std::vector<std::function<void(float)>> setters;
    tweens.reserve(static_cast<size_t>(count));
    setters.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        tweens.push_back(tweeny::from(0.0f).to(1.0f).during(static_cast<int>(kLength * 1000.0f)).via(Easing {}));
        float* v = &values[static_cast<size_t>(i)];
        setters.emplace_back([v](float x) { *v = x; });
    }
    int64_t frames = 0;
    const size_t before = AllocationCount();
    for (auto _ : state) {
        if (++frames % kFramesPerRun == 0) {
            state.PauseTiming();
            for (auto& t : tweens)
                t.seek(0);
            state.ResumeTiming();
        }
        for (int i = 0; i < count; ++i) {
            tweeny::tween<float>& t = tweens[static_cast<size_t>(i)];
            setters[static_cast<size_t>(i)](t.step(kFrameMs));
        }
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    ReportAllocations(state, before);
}

// Creating, starting and finishing tweens: what a burst of short UI tweens costs.
void BM_TweenManagerCreateRunFinish(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    Engine::TweenManager manager;
    manager.MakeCurrent();
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    const size_t before = AllocationCount();
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            float* v = &values[static_cast<size_t>(i)];
            Engine::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, kFrame);
        }
        manager.Update(kFrame, kFrame);
        benchmark::DoNotOptimize(values.data());
    }
    const double allocations = static_cast<double>(AllocationCount() - before);
    state.counters["allocs/tween"]
        = benchmark::Counter(allocations / (static_cast<double>(state.iterations()) * count));
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(BM_TweenManagerFloat<Engine::Ease::Linear>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenyFloat<tweeny::easing::linearEasing>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenManagerFloat<Engine::Ease::OutQuad>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenyFloat<tweeny::easing::quadraticOutEasing>)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TweenManagerCreateRunFinish)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
