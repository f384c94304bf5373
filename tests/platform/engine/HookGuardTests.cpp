// A throw in any hook the engine calls is logged naming the behaviour's type, its object
// and the hook; the caller, the frame and the other behaviours go on.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Engine;

namespace {

// Makes one chosen hook throw and checks that the engine logs it and carries on. Thrower adds each
// hook call to g_calls and throws when the hook's name equals throwIn; both are shared by all
// Throwers, so the fixture clears them before each test. A Neighbour on the same object shows
// whether the other behaviours still get their hooks. The first test walks through a table of
// hooks, and the later ones cover deferred destruction, routines, wait predicates, completion
// callbacks and frame hooks.
std::vector<std::string> g_calls;

// Throws from the hook named `throwIn`, after recording the call.
class Thrower : public Behaviour {
public:
    // Static so that it can be set before the component exists, since Awake and OnEnable already
    // run inside AddComponent. An empty string matches no hook.
    static inline std::string throwIn;
    void Awake() override { Hit("Awake"); }
    void OnEnable() override { Hit("OnEnable"); }
    void Start() override { Hit("Start"); }
    void FixedUpdate() override { Hit("FixedUpdate"); }
    void Update() override { Hit("Update"); }
    void LateUpdate() override { Hit("LateUpdate"); }
    void OnDisable() override { Hit("OnDisable"); }
    void OnDestroy() override { Hit("OnDestroy"); }
    void OnApplicationPause(bool) override { Hit("OnApplicationPause"); }
    void OnApplicationQuit() override { Hit("OnApplicationQuit"); }

private:
    // The text must match exactly: the same name selects the hook, goes into g_calls and ends the
    // message that the log check looks for.
    void Hit(const char* hook)
    {
        g_calls.push_back(hook);
        if (throwIn == hook)
            throw std::runtime_error(std::string("boom in ") + hook);
    }
};

// A well-behaved neighbour on the same object: it must see every hook anyway.
class Neighbour : public Behaviour {
public:
    int updates = 0;
    bool destroyed = false;
    void Update() override { ++updates; }
    void OnDestroy() override { destroyed = true; }
};

Routine Throwing()
{
    // Suspending first moves the throw into a later resume, so StartRoutine itself returns
    // normally.
    co_await NextFrame {};
    throw std::runtime_error("boom in a routine");
}

Routine ThrowingPredicate()
{
    // The return type is spelled out because a body that only throws would be deduced as void, and
    // the predicate has to give a bool.
    auto failing = []() -> bool { throw std::runtime_error("boom in a predicate"); };
    co_await WaitUntil { failing };
}

class HookGuardTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_calls.clear();
        Thrower::throwIn.clear();
    }
    void TearDown() override
    {
        // Cleared before the base teardown, so that a hook run while the engine shuts down does
        // not throw.
        Thrower::throwIn.clear();
        EngineTest::TearDown();
    }
};

// One row of the table. The hook name serves as trace label, as throwIn and as part of the
// expected log line; drive is a plain function pointer, so its lambdas cannot capture anything.
struct HookCase {
    const char* hook;
    // Drives the object through the hook; Destroy() runs in the frame (deferred).
    void (*drive)(HookGuardTest& test, Runtime& runtime, GameObject* object);
};

} // namespace

TEST_F(HookGuardTest, AThrowInAnyHookIsLoggedAndEverythingGoesOn)
{
    // Awake and OnEnable need no driving, as AddComponent has run them by then. The 0.03 s step
    // must hold exactly one fixed update, because the FixedUpdate case expects exactly one log
    // line.
    const HookCase cases[] = {
        { "Awake", [](HookGuardTest&, Runtime&, GameObject*) {} },
        { "OnEnable", [](HookGuardTest&, Runtime&, GameObject*) {} },
        { "Start", [](HookGuardTest&, Runtime& rt, GameObject*) { rt.Step(0.03); } },
        { "FixedUpdate", [](HookGuardTest&, Runtime& rt, GameObject*) { rt.Step(0.03); } },
        { "Update", [](HookGuardTest&, Runtime& rt, GameObject*) { rt.Step(0.03); } },
        { "LateUpdate", [](HookGuardTest&, Runtime& rt, GameObject*) { rt.Step(0.03); } },
        { "OnDisable",
            [](HookGuardTest&, Runtime& rt, GameObject* o) {
                // The first step gives the object a normal frame; the one after Destroy carries
                // out the deferred destruction and so calls the hook under test.
                rt.Step(0.03);
                Destroy(o);
                rt.Step(0.03);
            } },
        { "OnDestroy",
            [](HookGuardTest&, Runtime& rt, GameObject* o) {
                rt.Step(0.03);
                Destroy(o);
                rt.Step(0.03);
            } },
        { "OnApplicationPause", [](HookGuardTest&, Runtime& rt, GameObject*) { rt.SetPaused(true); } },
        { "OnApplicationQuit", [](HookGuardTest&, Runtime& rt, GameObject*) { rt.Quit(); } },
    };
    for (const HookCase& c : cases) {
        SCOPED_TRACE(c.hook);
        Boot();
        g_calls.clear();
        // Set after Boot but before AddComponent, otherwise the Awake and OnEnable cases would
        // miss their throw.
        Thrower::throwIn = c.hook;
        LogCapture log;

        GameObject* object = GameObject::Create("Crate");
        // Turns null once the object is deleted, which selects the branch of checks below.
        Ref<GameObject> alive(object);
        Thrower* thrower = object->AddComponent<Thrower>(); // Awake and OnEnable run here
        Neighbour* neighbour = object->AddComponent<Neighbour>();
        ASSERT_NE(thrower, nullptr);
        c.drive(*this, *runtime, object);

        // For Update the full text is "Thrower on 'Crate' raised in Update: boom in Update".
        EXPECT_EQ(log.Count(std::string("Thrower on 'Crate' raised in ") + c.hook + ": boom in " + c.hook), 1u);
        EXPECT_FALSE(runtime->inFrame());
        // The lifecycle went on past the throw.
        if (alive) {
            // neighbour is a raw pointer, so it may be read only while the object lives. This
            // branch also covers the pause and quit cases: an explicit Step must still run Update
            // after either.
            const int before = neighbour->updates;
            runtime->Step(0.03);
            EXPECT_EQ(neighbour->updates, before + 1);
            EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "Update"), g_calls.end());
        } else {
            // In the OnDisable case this shows that the throw did not keep OnDestroy from being
            // called.
            EXPECT_NE(std::find(g_calls.begin(), g_calls.end(), "OnDestroy"), g_calls.end());
        }
    }
}

TEST_F(HookGuardTest, ADeferredDestroyWhoseHooksThrowStillDeletesTheObjectAndItsNeighbours)
{
    Thrower::throwIn = "OnDisable";
    GameObject* object = GameObject::Create("Crate");
    object->AddComponent<Thrower>();
    // Held as a Ref because the component is deleted before it is checked; a raw pointer would
    // dangle.
    Ref<Neighbour> neighbour(object->AddComponent<Neighbour>());
    GameObject* child = GameObject::Create("Child", object->transform());
    Ref<Neighbour> childNeighbour(child->AddComponent<Neighbour>());
    Step();
    Destroy(object);
    LogCapture log;
    Step();
    EXPECT_FALSE(runtime->inFrame());
    EXPECT_FALSE(neighbour);
    EXPECT_FALSE(childNeighbour);
    // One line only: the child carries just a Neighbour, so a single Thrower is disabled.
    EXPECT_EQ(log.Count("raised in OnDisable"), 1u);
}

TEST_F(HookGuardTest, AThrowingRoutineOrWaitPredicateEndsOnlyThatRoutine)
{
    GameObject* object = GameObject::Create("Runner");
    auto* owner = object->AddComponent<Neighbour>();
    LogCapture log;
    owner->StartRoutine(Throwing());
    owner->StartRoutine(ThrowingPredicate());
    // Both routines are still waiting here; neither throw may happen before the first Step.
    EXPECT_EQ(runtime->routineCount(), 2u);
    Step();
    Step();
    EXPECT_EQ(log.Count("A routine of Neighbour on 'Runner' raised: boom in a routine"), 1u);
    EXPECT_EQ(log.Count("A routine of Neighbour on 'Runner' raised: boom in a predicate"), 1u);
    EXPECT_EQ(runtime->routineCount(), 0u);
    EXPECT_FALSE(runtime->inFrame());
    // Two steps, two updates: the failed routines did not cost their owner a frame.
    EXPECT_EQ(owner->updates, 2);
}

TEST_F(HookGuardTest, AThrowingCompletionCallbackOrFrameHookIsLoggedAndTheOthersRun)
{
    runtime->resources().RegisterAsset("Data/Thing", std::make_shared<TextAsset>());
    auto request = runtime->resources().LoadAsync("Data/Thing");
    int later = 0;
    // The throwing callback is registered ahead of the counting one, and likewise for the hooks
    // below, so the counters show that a throw does not cut off those behind it.
    request->OnCompleted([](ResourceRequest&) { throw std::runtime_error("bad callback"); });
    request->OnCompleted([&](ResourceRequest&) { ++later; });
    int hookRuns = 0;
    runtime->AddHook(FramePhase::Tween, [] { throw std::runtime_error("bad hook"); });
    runtime->AddHook(FramePhase::Tween, [&] { ++hookRuns; });
    LogCapture log;
    Step();
    EXPECT_TRUE(request->isDone());
    EXPECT_EQ(later, 1);
    EXPECT_EQ(hookRuns, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "resource 'Data/Thing' raised: bad callback"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "A Tween hook raised: bad hook"));
    EXPECT_FALSE(runtime->inFrame());
}
