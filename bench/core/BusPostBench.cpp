// Bus post cost: NotifacitionManager::Post to 1 and 8 observers, against a loop over
// the same number of std::function and a boost::signals2 signal with the same slots. Every
// side builds its event for each post (type, command, parameter), as Post does from its
// pool, so the comparison is of the same work.
// Heap allocations are counted by the shared counting operator new (bench/support);
// "allocs/iter" must read 0 for the bus in the steady state.
// The process is kept on the processor it starts on and each case runs long and nine
// times (the median is the figure): on a shared machine the 8-observer anchor otherwise
// lands in one of two speeds from run to run, and the ratio with it.
#include "bench/support/AllocationCounter.h"
#include "framework/core/NotifacitionManager.h"
#include "platform/engine/Object.h"

#include <benchmark/benchmark.h>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <memory>
#include <sched.h>
#include <vector>

using namespace TernFramework::Core;

namespace {

// A game-side observer: an engine object (so the bus checks its life token).
class Observer : public Engine::Object {
public:
    int64_t sum = 0;
    void OnMsg(NotifyEvent* evt) { sum += evt->ParamsInt + static_cast<int64_t>(evt->Cmd.size()); }
};

// Longer than the small-string buffer: the pooled event must keep its capacity.
constexpr const char* kCmd = "MapMoveStepFinished";

// What Post(type, sender, command, int) does to the pooled event before it calls the observers.
void BuildEvent(NotifyEvent& evt, Observer& sender)
{
    evt.Type = NotifyType::Msg_GameCmd;
    evt.Cmd.assign(std::string_view(kCmd));
    evt.Sender = NotifySender(&sender);
    evt.ParamsInt = 1;
    benchmark::DoNotOptimize(evt);
}

class AllocationWindow {
public:
    explicit AllocationWindow(benchmark::State& state)
        : state_(state)
        , start_(AllocationCount())
    {
    }
    ~AllocationWindow()
    {
        const double allocations = static_cast<double>(AllocationCount() - start_);
        state_.counters["allocs/iter"] = benchmark::Counter(
            allocations / static_cast<double>(std::max<benchmark::IterationCount>(1, state_.iterations())));
    }

private:
    benchmark::State& state_;
    size_t start_;
};

void BM_BusPost(benchmark::State& state)
{
    NotifacitionManager::instance.reset();
    (void)NotifacitionManager::getInstance();
    std::vector<std::unique_ptr<Observer>> observers;
    for (int64_t i = 0; i < state.range(0); ++i) {
        observers.push_back(std::make_unique<Observer>());
        NotifacitionManager::AddObserver(
            NotifyType::Msg_GameCmd, EventListenerDelegate(observers.back().get(), &Observer::OnMsg));
    }
    Observer sender;
    NotifacitionManager::Post(NotifyType::Msg_GameCmd, &sender, kCmd, 1); // warm the pool
    {
        AllocationWindow window(state);
        for (auto _ : state)
            NotifacitionManager::Post(NotifyType::Msg_GameCmd, &sender, kCmd, 1);
    }
    benchmark::DoNotOptimize(observers.front()->sum);
    NotifacitionManager::instance.reset();
}

void BM_StdFunctionLoop(benchmark::State& state)
{
    std::vector<std::unique_ptr<Observer>> observers;
    std::vector<std::function<void(NotifyEvent*)>> slots;
    Observer sender;
    for (int64_t i = 0; i < state.range(0); ++i) {
        observers.push_back(std::make_unique<Observer>());
        Observer* o = observers.back().get();
        slots.emplace_back([o](NotifyEvent* e) { o->OnMsg(e); });
    }
    NotifyEvent evt;
    BuildEvent(evt, sender); // the string's buffer, as the bus pool keeps it
    {
        AllocationWindow window(state);
        for (auto _ : state) {
            BuildEvent(evt, sender);
            for (auto& slot : slots)
                slot(&evt);
            benchmark::ClobberMemory();
        }
    }
    benchmark::DoNotOptimize(observers.front()->sum);
}

void BM_Signals2(benchmark::State& state)
{
    std::vector<std::unique_ptr<Observer>> observers;
    boost::signals2::signal<void(NotifyEvent*)> signal;
    Observer sender;
    for (int64_t i = 0; i < state.range(0); ++i) {
        observers.push_back(std::make_unique<Observer>());
        Observer* o = observers.back().get();
        signal.connect([o](NotifyEvent* e) { o->OnMsg(e); });
    }
    NotifyEvent evt;
    BuildEvent(evt, sender);
    signal(&evt);
    {
        AllocationWindow window(state);
        for (auto _ : state) {
            BuildEvent(evt, sender);
            signal(&evt);
        }
    }
    benchmark::DoNotOptimize(observers.front()->sum);
}

void Steady(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(8)->MinTime(0.5)->Repetitions(9)->ReportAggregatesOnly(true);
}
BENCHMARK(BM_BusPost)->Apply(Steady);
BENCHMARK(BM_StdFunctionLoop)->Apply(Steady);
BENCHMARK(BM_Signals2)->Apply(Steady);

} // namespace

int main(int argc, char** argv)
{
    // One processor for the whole run: no migration between the cases being compared.
    const int cpu = sched_getcpu();
    if (cpu >= 0) {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(cpu, &one);
        sched_setaffinity(0, sizeof one, &one);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
