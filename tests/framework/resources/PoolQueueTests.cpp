// The delayed-recycle queue (bus intake, per-pass count and time limits) and the plain
// free list SimplePool.
#include "tests/framework/resources/ResourcesFixture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"

namespace ResourcesTests {
namespace {

// Exercises the delayed-recycle queue against a real pool of six copies, then the plain free list
// on its own. Nodes leave the pool, travel over the bus to the queue, and return to the pool when
// a test calls LateLogic by hand, one call being one pass. Most checks compare the pool's free
// count with the queue's status, which is 1 while nodes wait and 0 once the queue is empty.
// Replacing the queue's clock lets a test set how much time a recycle seems to cost. The
// SimplePool tests need no runtime and use no fixture.
class DelayRecycleTest : public ResourcesTest {
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        CreateRoot();
        RegisterTemplate("A");
        pools = PoolManager::instance.Get();
        pools->SetParent(pools->transform(), true);
        // Six copies are the baseline of the expected counts below: taking five leaves one free,
        // so a pass that recycles two ends at three.
        pools->LoadRes("A", 6, true);
        Step();
        // The scope lasts to the end of SetUp, so the queue component wakes only once SetUp
        // returns.
        Engine::BuildScope scope;
        queue = Engine::GameObject::Create("Queue")->AddComponent<PoolManagerDelayRecycle>();
    }
    // Takes n nodes out and posts each on the queue's channel.
    std::vector<PoolNode*> TakeAndQueue(int n)
    {
        std::vector<PoolNode*> nodes;
        for (int i = 0; i < n; ++i) {
            nodes.push_back(pools->Get("A", true));
            NotifacitionManager::Post(NotifyType::Msg_PoolRecyleQueue, nodes.back());
        }
        return nodes;
    }
    size_t Free() const { return pools->DestoryPool->FreeCount("A"); }

    PoolManager* pools = nullptr;
    PoolManagerDelayRecycle* queue = nullptr;
};

TEST_F(DelayRecycleTest, QueuesPoolNodesFromTheBusAndIgnoresEverythingElse)
{
    Engine::GameObject* plain = CreateObject("Plain");
    NotifacitionManager::Post(NotifyType::Msg_PoolRecyleQueue, plain);
    // Neither a plain object without a pool node nor a bare text message may enter the queue, and
    // status has to stay 0.
    NotifacitionManager::Post(NotifyType::Msg_PoolRecyleQueue, "text only");
    EXPECT_TRUE(queue->recyleQueue.empty());
    EXPECT_EQ(queue->status, 0);

    PoolNode* node = pools->Get("A", true);
    NotifacitionManager::Post(NotifyType::Msg_PoolRecyleQueue, node->gameObject()); // its object works too
    ASSERT_EQ(queue->recyleQueue.size(), 1u);
    EXPECT_EQ(queue->status, 1);
    queue->LateLogic();
    EXPECT_FALSE(node->gameObject()->activeSelf());
    EXPECT_EQ(Free(), 6u);
    EXPECT_EQ(queue->status, 0);
}

TEST_F(DelayRecycleTest, RecyclesAtMostRecyleNumOneFramePerPass)
{
    queue->recyleNumOneFrame = 2;
    // A clock that stands still keeps the time limit out of play, so only the count limit can end
    // a pass.
    queue->realTime = [] { return 0.0; };
    TakeAndQueue(5);
    std::vector<size_t> freeAfter;
    std::vector<int32_t> status;
    for (int pass = 0; pass < 4; ++pass) {
        queue->LateLogic();
        freeAfter.push_back(Free());
        status.push_back(queue->status);
    }
    // One copy is free at the start: 1 + 2 = 3, then 5, then the last node makes 6. That third
    // pass already sets status to 0, and the fourth finds nothing to do.
    EXPECT_EQ(freeAfter, (std::vector<size_t> { 3, 5, 6, 6 }));
    EXPECT_EQ(status, (std::vector<int32_t> { 1, 1, 0, 0 }));
}

// With one copy free at the start, the 0.02 s case has a limit of 2 x 1/60, about 0.033 s. One
// recycle brings the elapsed time to 0.02, still under it, and the second brings it to 0.04, past
// it, so the pass ends with 1 + 2 = 3 free.
TEST_F(DelayRecycleTest, APassEndsOnceItHasTakenTwiceTheFrameTimeButRecyclesAtLeastOne)
{
    struct Case {
        const char* name;
        float timeScale;
        double secondsPerRecycle;
        size_t freeAfterOnePass;
    };
    const std::vector<Case> cases = {
        { "cheap recycles: the whole queue", 1.0f, 0.0, 6 },
        { "0.02 s each at 60 fps: two fit in 2 x dt", 1.0f, 0.02, 3 },
        { "slow recycles: still one", 1.0f, 1.0, 2 },
        { "paused game: dt is 0, one per pass", 0.0f, 0.0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        pools->DestoryPool->RecycleUsing(false);
        Engine::Time::SetTimeScale(c.timeScale);
        // The frame has to run after the scale changes, so that the pass sees a delta made under
        // it, which is 0 for the paused case.
        Step();
        double now = 0;
        // Each reading returns the current value and then moves on, so successive readings lie
        // exactly one recycle's cost apart.
        queue->realTime = [&now, &c] {
            const double t = now;
            now += c.secondsPerRecycle;
            return t;
        };
        // Well above the five queued nodes, so here only time can cut a pass short.
        queue->recyleNumOneFrame = 50;
        TakeAndQueue(5);
        queue->LateLogic();
        EXPECT_EQ(Free(), c.freeAfterOnePass);
        // Drains what the measured pass left, so the next case starts with all six copies free
        // again.
        while (queue->status == 1)
            queue->LateLogic();
    }
}

// By default the pass measures the engine's work clock: in a headless run (no work clock)
// that is the frame's own time, which stands still within the pass, so the whole batch goes
// however slow the machine; a host that runs at the machine's speed puts its clock in.
TEST_F(DelayRecycleTest, TheDefaultClockIsTheEnginesWorkClockWhichAHeadlessRunLeavesStill)
{
    Engine::Runtime* runtime = Engine::Runtime::Current();
    ASSERT_NE(runtime, nullptr);
    Step();
    TakeAndQueue(5);
    queue->LateLogic();
    EXPECT_EQ(Free(), 6u) << "the whole queue in one headless pass";

    double now = 0;
    // Every reading is a full second later than the one before, far beyond two frame deltas, so a
    // pass stops after its first node: 1 + 1 = 2 free.
    runtime->time().workClock = [&now] { return now += 1.0; };
    TakeAndQueue(5);
    queue->LateLogic();
    EXPECT_EQ(Free(), 2u) << "a second per recycle on the host's clock: one per pass";
    // The clock lambda refers to the local variable, so it is taken out before that variable goes
    // out of scope.
    runtime->time().workClock = nullptr;
}

TEST_F(DelayRecycleTest, ANodeDestroyedWhileQueuedIsSkipped)
{
    std::vector<PoolNode*> nodes = TakeAndQueue(2);
    // The queue still holds an entry for this node when its object goes; the pass must step over
    // it and still recycle the second node.
    Engine::DestroyImmediate(nodes[0]->gameObject());
    queue->LateLogic();
    EXPECT_FALSE(nodes[1]->gameObject()->activeSelf());
    EXPECT_EQ(queue->status, 0);
}

TEST_F(DelayRecycleTest, StopsListeningWhenDestroyed)
{
    // Compared as a difference, because other observers may be listening on the same channel.
    const size_t before = NotifacitionManager::getInstance().ObserverCount(NotifyType::Msg_PoolRecyleQueue);
    Engine::DestroyImmediate(queue->gameObject());
    EXPECT_EQ(NotifacitionManager::getInstance().ObserverCount(NotifyType::Msg_PoolRecyleQueue), before - 1);
}

TEST(SimplePoolTest, HandsOutInOrderTakesBackAtTheEndAndCounts)
{
    SimplePool<int> pool;
    pool.Init({ 1, 2, 3 });
    // A second Init appends instead of replacing, which gives 3 + 1 = 4 items.
    pool.Init({ 4 });
    EXPECT_EQ(pool.Left(), 4u);
    EXPECT_EQ(pool.Get(), 1);
    EXPECT_EQ(pool.Get(), 2);
    // The returned 9 goes behind 3 and 4, so it comes out last.
    pool.Recycle(9);
    EXPECT_EQ(pool.Left(), 3u);
    EXPECT_EQ(pool.Get(), 3);
    EXPECT_EQ(pool.Get(), 4);
    EXPECT_EQ(pool.Get(), 9);
    pool.Recycle(5);
    pool.Clear();
    EXPECT_EQ(pool.Left(), 0u);
}

TEST(SimplePoolTest, GetOnAnEmptyPoolIsLoggedAndGivesADefaultValue)
{
    SimplePool<Engine::GameObject*> pool;
    // The capture has to exist before the Get whose message it checks.
    Engine::LogCapture log;
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_TRUE(log.Contains("SimplePool: Get on an empty pool"));
}

} // namespace
} // namespace ResourcesTests
