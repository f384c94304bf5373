// Routines: the waits, time scale, and their death with the owner.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
// Has no behaviour of its own. StartRoutine belongs to a component, so the tests need one to own
// their routines.
class Host : public Behaviour { };

// The coroutine keeps its own copy of the pointer, not of the counter, so the int behind hits must
// outlive the routine.
Routine AfterSeconds(float s, int* hits)
{
    co_await WaitForSeconds { s };
    ++*hits;
}

// Same shape as AfterSeconds, but the wait counts unscaled time, so a time scale of zero does not
// hold it up.
Routine AfterRealSeconds(float s, int* hits)
{
    co_await WaitForSecondsRealtime { s };
    ++*hits;
}

// Notes the frame number at the start and after each of two waits, which leaves three entries when
// it runs to its end.
Routine Frames(std::vector<int64_t>* frames)
{
    frames->push_back(Time::frameCount());
    co_await NextFrame {};
    frames->push_back(Time::frameCount());
    co_await NextFrame {};
    frames->push_back(Time::frameCount());
}

class RoutineTest : public TestSupport::EngineTest {
protected:
    Host* MakeHost() { return GameObject::Create("H")->AddComponent<Host>(); }
};
} // namespace

TEST_F(RoutineTest, ScaledWaitStandsStillAtTimeScaleZero)
{
    int hits = 0;
    MakeHost()->StartRoutine(AfterSeconds(1.0f, &hits));
    // Scaled time adds up as 0.5, then nothing for the 3 seconds at scale zero, then 0.45 for 0.95
    // in total, and 0.1 more for 1.05. The checks stay 0.05 away from the 1 second mark, so
    // rounding in the frame steps does not decide the result.
    StepSeconds(0.5);
    Time::SetTimeScale(0);
    StepSeconds(3.0);
    EXPECT_EQ(hits, 0);
    Time::SetTimeScale(1);
    StepSeconds(0.45);
    EXPECT_EQ(hits, 0);
    StepSeconds(0.1);
    EXPECT_EQ(hits, 1);
}

TEST_F(RoutineTest, RealtimeWaitIgnoresTimeScale)
{
    int hits = 0;
    Time::SetTimeScale(0);
    MakeHost()->StartRoutine(AfterRealSeconds(1.0f, &hits));
    StepSeconds(0.95);
    EXPECT_EQ(hits, 0);
    StepSeconds(0.1);
    EXPECT_EQ(hits, 1);
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame)
{
    std::vector<int64_t> frames;
    Step();
    MakeHost()->StartRoutine(Frames(&frames));
    StepFrames(3);
    // A routine resumed twice in one frame would repeat a number, and one that missed a frame
    // would leave a gap.
    EXPECT_EQ(frames, (std::vector<int64_t> { 1, 2, 3 }));
}

TEST_F(RoutineTest, EndOfFrameRunsAfterLateUpdateInTheSameFrame)
{
    // The component and the routine write to the same log, so its order shows which of them ran
    // first.
    struct Order : Behaviour {
        std::vector<std::string> log;
        void LateUpdate() override { log.push_back("late"); }
    };
    auto* h = GameObject::Create("O")->AddComponent<Order>();
    Step();
    // Drops what the first frame logged, leaving the next frame alone to be compared.
    h->log.clear();
    // The object comes in as a parameter because a coroutine copies its parameters into its own
    // frame. A capture would stay in the lambda object and be lost if that went away during a
    // wait.
    auto routine = [](Order* o) -> Routine {
        co_await WaitForEndOfFrame {};
        o->log.push_back("end");
    };
    h->StartRoutine(routine(h));
    Step();
    EXPECT_EQ(h->log, (std::vector<std::string> { "late", "end" }));
}

TEST_F(RoutineTest, WaitUntilPolls)
{
    bool flag = false;
    int hits = 0;
    auto routine = [](bool* f, int* h) -> Routine {
        // This capture can be used after a suspension, since raised is a local of the coroutine
        // and lives in its frame.
        auto raised = [f] { return *f; };
        co_await WaitUntil { raised };
        ++*h;
    };
    MakeHost()->StartRoutine(routine(&flag, &hits));
    StepFrames(5);
    EXPECT_EQ(hits, 0);
    flag = true;
    Step();
    EXPECT_EQ(hits, 1);
}

TEST_F(RoutineTest, RoutinesDieWithOwner)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*kill)(Host*);
    };
    const Case cases[] = {
        { "destroyed", [](Host* h) { Destroy(h->gameObject()); } },
        { "component destroyed", [](Host* h) { Destroy(h); } },
        { "deactivated", [](Host* h) { h->gameObject()->SetActive(false); } },
        { "parent deactivated",
            [](Host* h) {
                // The host's own active flag is never touched here. It goes inactive through its
                // new parent, and that must end its routines too.
                auto* p = GameObject::Create("P");
                h->transform()->SetParent(p->transform());
                p->SetActive(false);
            } },
        { "StopAllRoutines", [](Host* h) { h->StopAllRoutines(); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int hits = 0;
        Host* h = MakeHost();
        h->StartRoutine(AfterSeconds(0.5f, &hits));
        // One frame puts the routine in the middle of its 0.5 second wait before the owner is
        // stopped.
        Step();
        c.kill(h);
        StepSeconds(1.0);
        EXPECT_EQ(hits, 0);
        // Zero hits alone could also mean a routine that is suspended for good. The count shows
        // that it has been removed.
        EXPECT_EQ(runtime->routineCount(), 0u);
    }
}

TEST_F(RoutineTest, StopRoutineStopsOnlyThatOne)
{
    int a = 0, b = 0;
    Host* h = MakeHost();
    RoutineId ia = h->StartRoutine(AfterSeconds(0.2f, &a));
    h->StartRoutine(AfterSeconds(0.2f, &b));
    // Both routines have the same owner and the same wait, so the id is the one thing that tells
    // them apart.
    h->StopRoutine(ia);
    StepSeconds(0.5);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
}

TEST_F(RoutineTest, RoutineMayStopItsOwnRoutines)
{
    Host* h = MakeHost();
    int after = 0;
    auto routine = [](Host* self, int* after) -> Routine {
        co_await NextFrame {};
        // Called while this very coroutine is running. A coroutine may be destroyed only while
        // suspended, so its frame has to last until the next co_await, after which it is never
        // resumed and the increment is not reached.
        self->StopAllRoutines();
        co_await NextFrame {};
        ++*after;
    };
    h->StartRoutine(routine(h, &after));
    StepFrames(4);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(runtime->routineCount(), 0u);
}

TEST_F(RoutineTest, StartOnInactiveObjectIsRefused)
{
    Host* h = MakeHost();
    h->gameObject()->SetActive(false);
    int hits = 0;
    // Zero is the id of a refused start. With a wait of zero seconds, two frames would be enough
    // to show a hit if the routine had been taken on.
    EXPECT_EQ(h->StartRoutine(AfterSeconds(0.0f, &hits)), 0u);
    StepFrames(2);
    EXPECT_EQ(hits, 0);
}
