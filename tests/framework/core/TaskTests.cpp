// Delayed calls, sequences, timed tasks, asynchronous scene loads and the scene helper.
#include "framework/core/DelayToDo.h"
#include "framework/core/GamePause.h"
#include "framework/core/SceneHelper.h"
#include "framework/core/SequenceAction.h"
#include "framework/core/TaskLogic.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

using namespace TernFramework::Core;
using Engine::GameObject;

namespace CoreTests {
namespace {

// Checks the framework's timing by queuing callbacks, stepping frames by hand and comparing which
// callbacks ran, in what order and on which frame. The fixtures build on each other: TaskTest adds
// the framework root, and SceneTaskTest adds three registered scenes on top. Callbacks write to
// locals of the test body, and the tests also look straight into the lists of the shared
// TaskLogic::Instance. The engine's time scale is shared too, so tests that change it set it back
// to 1. With this step, 1 s takes 8 frames.
constexpr double kDt = 0.125; // exact in binary: the frame of every due time is exact

// Owner for the delayed calls; when given a log it also marks each LateUpdate, so a test can order
// a callback against it.
class Timer : public Engine::Behaviour {
public:
    std::vector<std::string>* log = nullptr;
    void LateUpdate() override
    {
        if (log)
            log->push_back("late");
    }
};

class TaskTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The root must exist before a test body runs, because the tests use TaskLogic::Instance
        // without creating it or checking it for null.
        CreateRoot();
    }
    Timer* MakeTimer(bool active = true)
    {
        auto* object = GameObject::Create("Timer");
        // Deactivated before the component is added, so the Timer never sits on an active object
        // in this case.
        if (!active)
            object->SetActive(false);
        return object->AddComponent<Timer>();
    }
    // Frame numbers (1-based from now) at which `ran` flipped, -1 when it never did.
    int FramesUntil(const bool& ran, int maxFrames)
    {
        // `ran` is a reference, so a callback that sets the caller's flag during Step is seen in
        // that same frame.
        for (int frame = 1; frame <= maxFrames; ++frame) {
            Step(kDt);
            if (ran)
                return frame;
        }
        return -1;
    }
};

struct DelayCase {
    const char* name;
    bool active;
    bool isTimeScale;
    float timeScale;
    int expectedFrame; // frames of kDt until the 1 s call runs; -1: not within 2 s
};

TEST_F(TaskTest, DelayToDoWaitsGameOrRealTimeByPath)
{
    // Due after 1 s: 1 / 0.125 = 8 frames. Only the active object on game time is held up by a
    // zero scale; the inactive one asks for game time too and still runs on frame 8.
    const DelayCase cases[] = {
        { "active, game time", true, true, 1.0f, 8 },
        { "active, game time frozen", true, true, 0.0f, -1 },
        { "active, real time, frozen game", true, false, 0.0f, 8 },
        { "inactive, real time whatever isTimeScale says", false, true, 0.0f, 8 },
    };
    for (const DelayCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Time::SetTimeScale(c.timeScale);
        Timer* timer = MakeTimer(c.active);
        bool ran = false;
        DelayToDo(
            timer, 1.0f, [&] { ran = true; }, c.isTimeScale);
        EXPECT_EQ(FramesUntil(ran, 16), c.expectedFrame);
        Engine::Time::SetTimeScale(1);
    }
}

TEST_F(TaskTest, DelayToDoStandsStillWhileTheTimeScaleIsZero)
{
    Timer* timer = MakeTimer();
    bool ran = false;
    DelayToDo(timer, 1.0f, [&] { ran = true; });
    StepFrames(4, kDt); // 0.5 s of game time
    Engine::Time::SetTimeScale(0);
    StepFrames(16, kDt);
    EXPECT_FALSE(ran);
    Engine::Time::SetTimeScale(1);
    // 0.5 s had passed before the freeze, so three frames reach 0.875 s and the fourth reaches 1.0
    // s. Had the 16 frozen frames counted, the call would already have run.
    StepFrames(3, kDt);
    EXPECT_FALSE(ran);
    Step(kDt); // another 0.5 s of game time
    EXPECT_TRUE(ran);
}

// Two holders of the pause: game time stands still until both have let go, then goes on
// at the scale it had; a holder letting go twice, or one that never held, changes nothing.
TEST_F(TaskTest, TheGamePauseHoldsGameTimeUntilItsLastHolderLetsGo)
{
    Timer* timer = MakeTimer();
    bool ran = false;
    std::vector<bool> changes;
    // Listens before the first Hold, so the change to paused is recorded as well.
    GamePause::OnChange().AddListener(timer, [&](bool paused) { changes.push_back(paused); });
    Engine::Time::SetTimeScale(0.5f);
    DelayToDo(timer, 1.0f, [&] { ran = true; });
    GamePause::Hold("advert");
    // A second Hold under the same name does not stack: the single effective Release of "advert"
    // below is enough to drop it.
    GamePause::Hold("advert");
    GamePause::Hold("dialog");
    StepFrames(40, kDt);
    GamePause::Release("advert");
    GamePause::Release("advert");
    GamePause::Release("nobody");
    StepFrames(8, kDt);
    EXPECT_TRUE(GamePause::isPaused());
    EXPECT_FALSE(ran);
    GamePause::Release("dialog");
    EXPECT_FALSE(GamePause::isPaused());
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 0.5f);
    // At scale 0.5 each frame adds 0.0625 s of game time, so the call falls due on frame 16; the
    // two frames after these 15 go just past it.
    StepFrames(15, kDt); // 0.94 s of game time
    EXPECT_FALSE(ran);
    StepFrames(2, kDt);
    EXPECT_TRUE(ran);
    // Three holds and four releases give only two notifications, one for each real change of
    // state.
    EXPECT_EQ(changes, (std::vector<bool> { true, false }));
    Engine::Time::SetTimeScale(1);
}

// A way to cut off a pending call; `active` picks which path of DelayToDo the call takes.
struct CancelCase {
    const char* name;
    bool active;
    std::function<void(Timer*)> cancel;
};

TEST_F(TaskTest, DelayedCallOfARecycledOrDeadComponentNeverRuns)
{
    const CancelCase cases[] = {
        { "routines stopped (pool recycle)", true, [](Timer* t) { t->StopAllRoutines(); } },
        { "component destroyed", true, [](Timer* t) { Engine::Destroy(t); } },
        { "object deactivated", true, [](Timer* t) { t->gameObject()->SetActive(false); } },
        { "inactive path, object destroyed", false, [](Timer* t) { Engine::Destroy(t->gameObject()); } },
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        Timer* timer = MakeTimer(c.active);
        bool ran = false;
        DelayToDo(timer, 0.5f, [&] { ran = true; });
        // One frame goes by first, so the cancel hits a wait already in progress. Three of its
        // four frames remain, and the 12 watched afterwards go well past them.
        Step(kDt);
        c.cancel(timer);
        EXPECT_EQ(FramesUntil(ran, 12), -1);
    }
}

TEST_F(TaskTest, NoneActionIsSkippedSilently)
{
    // Capturing starts before the calls, so a message logged while queuing would be caught as well
    // as one logged at the due time.
    Engine::LogCapture log;
    DelayToDo(MakeTimer(), 0.25f, nullptr);
    DelayToDo(MakeTimer(false), 0.25f, nullptr);
    StepFrames(4, kDt);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_TRUE(TaskLogic::Instance->actionList.empty());
}

TEST_F(TaskTest, WaitForEndFrameRunsAfterTheFrameAndNotOnInactiveObjects)
{
    std::vector<std::string> log;
    Timer* timer = MakeTimer();
    timer->log = &log;
    Step(kDt);
    // Drops what the first frame logged, so the comparison starts from the two frames below.
    log.clear();
    WaitForEndFrame(timer, [&] { log.push_back("end"); });
    WaitForEndFrame(MakeTimer(false), [&] { log.push_back("inactive"); });
    Step(kDt);
    Step(kDt);
    // The callback comes after LateUpdate in its frame and runs once: the second frame adds only
    // "late".
    EXPECT_EQ(log, (std::vector<std::string> { "late", "end", "late" }));
}

TEST_F(TaskTest, SequenceStepsCountFromThePreviousStepOneStepPerFrame)
{
    std::vector<std::string> log;
    int frame = 0;
    // `frame` is captured by reference and read when the step runs, so each entry carries the
    // frame it ran on. The loop below must therefore advance this same variable.
    auto mark = [&](const char* name) { return [&log, &frame, name] { log.push_back(name + std::to_string(frame)); }; };
    auto sequence = SequenceAction::Create();
    sequence->Do(mark("a")).Delay(0.5f, mark("b")).Do(mark("c")).Execute();
    sequence.reset(); // the task logic keeps it

    for (frame = 1; frame <= 10; ++frame)
        Step(kDt);

    // a on the first tick; b 0.5 s after a ran; c on the tick after b.
    EXPECT_EQ(log, (std::vector<std::string> { "a1", "b5", "c6" }));
    EXPECT_TRUE(TaskLogic::Instance->actionList.empty());
}

TEST_F(TaskTest, SequencesFinishingInTheSameFrameAllFinish)
{
    std::vector<std::string> log;
    // All three end on the same tick, so a list that skipped an entry while removing finished ones
    // would lose one of these names.
    for (const char* name : { "s1", "s2", "s3" })
        SequenceAction::Create()->Do([&log, name] { log.push_back(name); }).Execute();
    auto idle = SequenceAction::Create();
    idle->Do([&] { log.push_back("idle"); }); // never executed

    Step(kDt);

    EXPECT_EQ(log, (std::vector<std::string> { "s1", "s2", "s3" }));
    // Create alone puts a sequence in the list; without Execute it stays there, its index at -1,
    // and its steps do not run.
    ASSERT_EQ(TaskLogic::Instance->actionList.size(), 1u);
    EXPECT_EQ(TaskLogic::Instance->actionList[0], idle);
    StepFrames(4, kDt);
    EXPECT_EQ(log.size(), 3u);
    EXPECT_EQ(idle->index, -1);
}

TEST_F(TaskTest, AThrowingStepIsReportedAndTheSequenceGoesOn)
{
    std::vector<std::string> log;
    Engine::LogCapture capture;
    SequenceAction::Create()
        ->Do([] { throw std::runtime_error("step broke"); })
        .Do([&] { log.push_back("after"); })
        .Execute();
    // One step per frame: the throwing step uses the first frame and the next step the second,
    // leaving one to spare.
    StepFrames(3, kDt);
    EXPECT_TRUE(capture.Contains("[Error] : SequenceAction step 0 failed: step broke"));
    EXPECT_EQ(log, std::vector<std::string> { "after" });
}

TEST_F(TaskTest, TimedTasksFireOnlyWhileRunningWithinOneCheckInterval)
{
    TaskLogic& tasks = *TaskLogic::Instance;
    int pausedCalls = 0;
    tasks.AddTask(0.1f, [&](TaskNode&) { ++pausedCalls; });
    StepSeconds(1.0);
    EXPECT_EQ(pausedCalls, 0); // the task logic starts paused
    // Passing false drops the task without calling it; RemovingACompletedTaskCallsItFirst covers
    // true.
    tasks.RemoveTask(0, false);
    EXPECT_EQ(pausedCalls, 0);
    EXPECT_TRUE(tasks.runingTask.empty());

    tasks.Resume();
    StepFrames(7); // let the check interval run at some phase
    const float added = Engine::Time::realtimeSinceStartup();
    float firedAt = -1;
    std::string tag;
    EXPECT_EQ(tasks.AddTask("tag", 0.1f,
                  [&](TaskNode& node) {
                      firedAt = Engine::Time::realtimeSinceStartup();
                      tag = node._data;
                  }),
        0);
    StepSeconds(0.5);
    ASSERT_GE(firedAt, 0);
    EXPECT_GE(firedAt - added, 0.1f - 1e-4f);
    // Upper limit: the 0.1 s delay, a 0.15 s wait for the next check, one frame of 1/60 s and a
    // rounding margin, about 0.267 s. The 0.5 s stepped above covers it.
    EXPECT_LE(firedAt - added, 0.1f + 0.15f + 1.0f / 60 + 1e-4f);
    EXPECT_EQ(tag, "tag");
    EXPECT_TRUE(tasks.runingTask.empty());
}

TEST_F(TaskTest, RemovingACompletedTaskCallsItFirst)
{
    TaskLogic& tasks = *TaskLogic::Instance;
    std::vector<std::string> log;
    EXPECT_EQ(tasks.AddTask("a", 5, [&](TaskNode& n) { log.push_back(n._data); }), 0);
    EXPECT_EQ(tasks.AddTask("b", 5, [&](TaskNode& n) { log.push_back(n._data); }), 1);
    // No frame is stepped in this test, so the callback can only come from RemoveTask itself.
    tasks.RemoveTask(0, true);
    EXPECT_EQ(log, std::vector<std::string> { "a" });
    ASSERT_EQ(tasks.runingTask.size(), 1u);
    EXPECT_EQ(tasks.runingTask[0]->_data, "b"); // positions shift after a removal
    tasks.RemoveTask(3, true); // stale position: nothing happens
    EXPECT_EQ(tasks.runingTask.size(), 1u);
}

class SceneTaskTest : public TaskTest {
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        // The order matters: tests also load by index, where 1 is LoadingScene and 2 is Game. Each
        // scene creates a marker object that shows it was built.
        for (const char* name : { "Boot", "LoadingScene", "Game" })
            runtime->scenes().Register(
                name, [name](Engine::Scene&) { GameObject::Create(std::string(name) + "Marker"); });
        runtime->scenes().LoadSceneNow("Boot");
    }
    [[nodiscard]] std::string ActiveScene() const { return runtime->scenes().GetActiveScene()->name(); }
};

TEST_F(SceneTaskTest, AsyncLoadsCallBackThroughTheTaskLogicAndErrorsAreSwallowed)
{
    std::vector<std::string> log;
    SceneHelper::AddSceneAsync("LoadingScene", [&](Engine::AsyncOperation& op) {
        log.push_back(op.isDone() ? "added" : "added-early");
        // Thrown after logging, to show that the second callback still runs, both nodes leave the
        // list and the text stays out of the log.
        throw std::runtime_error("ignored");
    });
    SceneHelper::LoadSceneAsync(
        2, [&](Engine::AsyncOperation& op) { log.push_back(op.isDone() ? "loaded" : "early"); });
    EXPECT_EQ(TaskLogic::Instance->asyncOperationNodes.size(), 2u);
    Engine::LogCapture capture;

    StepFrames(4);

    EXPECT_EQ(log, (std::vector<std::string> { "added", "loaded" }));
    EXPECT_TRUE(TaskLogic::Instance->asyncOperationNodes.empty());
    EXPECT_FALSE(capture.Contains("ignored"));
    EXPECT_EQ(ActiveScene(), "Game");
    // The framework root outlives the load that replaced the other scenes.
    EXPECT_NE(GameObject::Find("Framework"), nullptr);
}

TEST_F(SceneTaskTest, SynchronousLoadsReplaceAddAndReload)
{
    SceneHelper::AddScene("LoadingScene");
    Step();
    EXPECT_EQ(runtime->scenes().sceneCount(), 2u);
    EXPECT_NE(GameObject::Find("LoadingSceneMarker"), nullptr);

    SceneHelper::LoadScene(2);
    Step();
    EXPECT_EQ(runtime->scenes().sceneCount(), 1u);
    EXPECT_EQ(ActiveScene(), "Game");

    // The reference turns false once its object is destroyed, which tells the rebuilt marker from
    // the old one of the same name.
    Engine::Ref<GameObject> before(GameObject::Find("GameMarker"));
    SceneHelper::Reload();
    Step();
    EXPECT_FALSE(before);
    EXPECT_NE(GameObject::Find("GameMarker"), nullptr);
    EXPECT_EQ(ActiveScene(), "Game");

    // Both requests fall in one frame with no step between; the replacing load comes last, so only
    // Boot remains.
    SceneHelper::AddScene(1);
    SceneHelper::LoadScene("Boot");
    Step();
    EXPECT_EQ(ActiveScene(), "Boot");
    EXPECT_EQ(runtime->scenes().sceneCount(), 1u);
}

} // namespace
} // namespace CoreTests
