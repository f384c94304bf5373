// Pool nodes, groups and the pool manager: handing out and taking back, timed nodes
// counted down by UsingLogic, RecycleUsing, Clear, objects destroyed behind a pool's
// back, delayed calls on recycled nodes, and the two pools across a scene change.
#include "tests/framework/resources/ResourcesFixture.h"

#include "framework/core/DelayToDo.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"

namespace ResourcesTests {
namespace {

// Counts the two hooks a pool calls on its nodes: OnActive when a node is handed out, and
// ChildLogic on the UsingLogic ticks of a node with a positive life. The tests read the counters
// to see which ticks reached a node.
class CountingNode final : public PoolNode {
public:
    int childTicks = 0;
    int activations = 0;
    void ChildLogic(float) override { ++childTicks; }
    void OnActive() override { ++activations; }
};

class PoolTest : public ResourcesTest {
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        CreateRoot();
        pools = PoolManager::instance.Get();
        RegisterTemplate("A");
        // A parent separate from the manager's own object, so a check on the parent shows that a
        // node went to the place the group was given.
        holder = CreateObject("PoolHolder");
    }

    // A template whose copies carry a CountingNode with the given life.
    void RegisterTimed(const std::string& path, float live)
    {
        // The builder is stored and may run after this call has returned, so it takes `live` by
        // value.
        runtime->resources().RegisterPrefab(
            path, [live](Engine::GameObject& root) { root.AddComponent<CountingNode>()->live = live; });
    }
    // Fills the group with `count` copies of `path` under `parent` (one frame).
    void PreLoad(PoolGroup& group, const std::string& path, int32_t count, Engine::GameObject* parent = nullptr)
    {
        // The parent has to be set before LoadRes, which otherwise logs an error and requests
        // nothing.
        group.SetParent((parent ? parent : holder)->transform());
        group.LoadRes(path, count);
        Step();
    }

    PoolManager* pools = nullptr;
    Engine::GameObject* holder = nullptr;
};

TEST_F(PoolTest, HandsOutDistinctNodesUntilExhaustedAndReusesRecycledOnes)
{
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "A", 3);
    ASSERT_EQ(group.FreeCount("A"), 3u);
    // A free node is inactive, sits under the group's parent and knows its path and its group. The
    // link to the group is a weak pointer, so a node does not keep its group alive.
    for (const auto& ref : group.freeData["A"]) {
        EXPECT_FALSE(ref->gameObject()->activeSelf());
        EXPECT_EQ(ref->gameObject()->parent(), holder);
        EXPECT_EQ(ref->path, "A");
        EXPECT_EQ(ref->manager.lock().get(), &group);
    }

    PoolNode* a = pools->Get("A", true);
    PoolNode* b = pools->Get("A", true);
    PoolNode* c = pools->Get("A", true);
    ASSERT_TRUE(a && b && c);
    EXPECT_TRUE(a != b && b != c && a != c);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(pools->Get("A", true), nullptr) << "a group never creates on demand";
    EXPECT_EQ(pools->Get("Never", true), nullptr);
    EXPECT_EQ(pools->Get("A", false), nullptr) << "the persistent pool is another group";
    EXPECT_EQ(group.UsingCount("A"), 3u);

    b->Recycle(false);
    EXPECT_FALSE(b->gameObject()->activeSelf());
    // All three nodes were out and only b came back, so b is the one node Get can return.
    EXPECT_EQ(pools->Get("A", true), b);
}

// One row of the countdown test: `ticks` calls of UsingLogic with `dt` seconds each, then whether
// the node is back in the free list and how often ChildLogic ran.
struct LifeCase {
    const char* name;
    float live;
    float dt;
    int ticks;
    bool freeAfter;
    int childTicks;
};

TEST_F(PoolTest, TimedNodesCountDownInUsingLogicAndRecycleThemselves)
{
    // With a life of 3 and dt 1, two ticks leave 1 second and the third brings it to 0 and returns
    // the node; ChildLogic still runs in that last tick, hence 3. A life of 0.5 ends in its first
    // tick. Lives of zero or below never expire and never reach ChildLogic, though the node stays
    // in logicData while it is out.
    const std::vector<LifeCase> cases = {
        { "three seconds, not yet", 3.0f, 1.0f, 2, false, 2 },
        { "three seconds, expired", 3.0f, 1.0f, 3, true, 3 },
        { "shorter than a frame", 0.5f, 1.0f, 1, true, 1 },
        { "no expiry at zero", 0.0f, 1.0f, 10, false, 0 },
        { "no expiry below zero", -1.0f, 1.0f, 10, false, 0 },
    };
    int index = 0;
    for (const LifeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one group, so each needs its own path; otherwise Get could return a node
        // left by an earlier case with another life.
        const std::string path = "Timed" + std::to_string(index++);
        RegisterTimed(path, c.live);
        PoolGroup& group = *pools->DestoryPool;
        PreLoad(group, path, 1);
        // The cast holds because templates from RegisterTimed carry a CountingNode.
        auto* node = static_cast<CountingNode*>(group.Get(path));
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->activations, 1);
        for (int i = 0; i < c.ticks; ++i)
            group.UsingLogic(c.dt);
        EXPECT_EQ(group.FreeCount(path), c.freeAfter ? 1u : 0u);
        EXPECT_EQ(node->gameObject()->activeSelf(), !c.freeAfter);
        EXPECT_EQ(node->childTicks, c.childTicks);
        EXPECT_EQ(group.logicData.Contains(node), !c.freeAfter);
        if (!c.freeAfter)
            node->Recycle(false);
    }
}

TEST_F(PoolTest, NodesExpiringTogetherAreAllRecycledAndTheNextOneIsNotPassedOver)
{
    RegisterTimed("Short", 1.0f);
    RegisterTimed("Long", 2.0f);
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "Short", 2);
    PreLoad(group, "Long", 1);
    auto* first = static_cast<CountingNode*>(group.Get("Short"));
    auto* second = static_cast<CountingNode*>(group.Get("Short"));
    auto* third = static_cast<CountingNode*>(group.Get("Long"));
    // Both Short nodes reach 0 in this tick and leave logicData during the walk, ahead of Long. A
    // walk that lost its place on removal would skip Long, which must end with one tick counted
    // and 2 - 1 = 1 second left.
    group.UsingLogic(1.0f);
    EXPECT_EQ(group.FreeCount("Short"), 2u);
    EXPECT_EQ(third->childTicks, 1) << "the node after two leaving ones still ran";
    EXPECT_FLOAT_EQ(third->leftTime, 1.0f);
    EXPECT_EQ(group.logicData.size(), 1u);
    EXPECT_EQ(first->p_status, 0);
    EXPECT_EQ(second->p_status, 0);
}

TEST_F(PoolTest, ThePoolKitCountsLifeInUnscaledTime)
{
    RegisterTimed("Timed", 3.0f);
    PreLoad(*pools->DestoryPool, "Timed", 1);
    // Scaled time stands still from here on, so a countdown based on it would never end. In
    // unscaled time the node is still out after 2.9 s and back after 3.1 s.
    Engine::Time::SetTimeScale(0.0f);
    ASSERT_NE(pools->Get("Timed", true), nullptr);
    StepSeconds(2.9);
    EXPECT_EQ(pools->DestoryPool->FreeCount("Timed"), 0u);
    StepSeconds(0.2);
    EXPECT_EQ(pools->DestoryPool->FreeCount("Timed"), 1u);
}

TEST_F(PoolTest, RecycleUsingReturnsEveryHandedOutNodeUnderTheParent)
{
    PoolGroup& group = *pools->DontDestoryPool;
    PreLoad(group, "A", 5);
    Engine::GameObject* elsewhere = CreateObject("Track");
    std::vector<PoolNode*> taken;
    for (int i = 0; i < 5; ++i) {
        taken.push_back(group.Get("A"));
        // Moved away from the holder, so finding the nodes under it afterwards proves that
        // RecycleUsing(true) put them back.
        taken.back()->transform()->SetParent(elsewhere->transform());
    }
    // Recycling takes nodes out of the used list while that list is being worked through; five
    // nodes make a skipped one visible.
    group.RecycleUsing(true);
    EXPECT_EQ(group.UsingCount("A"), 0u);
    EXPECT_EQ(group.FreeCount("A"), 5u);
    EXPECT_TRUE(group.logicData.empty());
    for (PoolNode* node : taken) {
        EXPECT_EQ(node->gameObject()->parent(), holder);
        EXPECT_FALSE(node->gameObject()->activeSelf());
    }
}

TEST_F(PoolTest, RecyclingTwiceLeavesTheNodeOnceInTheFreeList)
{
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "A", 2);
    PoolNode* node = group.Get("A");
    node->Recycle(false);
    node->Recycle(false);
    // The third return goes through the manager instead of the node and must be ignored as well. A
    // node listed twice would be handed to two callers at once, which the last check rules out by
    // taking both free nodes.
    pools->Recycle(node, true);
    EXPECT_EQ(group.freeData["A"].size(), 2u);
    EXPECT_NE(group.Get("A"), group.Get("A"));
}

TEST_F(PoolTest, ClearWithDestroyRemovesFreeAndUsedObjectsAndForgetsTheParent)
{
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "A", 2);
    // A Ref turns false once its object is destroyed, so it can be tested after Clear where a raw
    // pointer could not.
    Engine::Ref<PoolNode> used = group.Get("A");
    Engine::Ref<PoolNode> free = group.freeData["A"].front();
    pools->Clear(true, true);
    // Lets the frame end, when destroyed objects really go.
    Step();
    EXPECT_FALSE(used);
    EXPECT_FALSE(free);
    EXPECT_EQ(group.Get("A"), nullptr);
    EXPECT_TRUE(group.freeData.empty() && group.usingData.empty() && group.logicData.empty());

    Engine::LogCapture log;
    // Clear dropped the parent too, so this request stops at the error message and no cell reaches
    // the resource manager.
    group.LoadRes("A", 1);
    EXPECT_TRUE(log.Contains("父容器为空！！！！！ 请设置"));
    EXPECT_TRUE(ResManager::instance->resLoadCells.empty()) << "nothing requested without a parent";
}

TEST_F(PoolTest, ClearWithoutDestroyOnlyForgetsAndAForgottenNodeStaysOut)
{
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "A", 1);
    PoolNode* node = group.Get("A");
    // The object lives on, but the group no longer lists it as free or used.
    group.Clear(false);
    ASSERT_TRUE(Engine::Ref<PoolNode>(node));
    // Clear also forgot the parent; PreLoad sets it again, so one new copy can come in.
    PreLoad(group, "A", 1);
    node->Recycle(false);
    EXPECT_EQ(group.FreeCount("A"), 1u) << "the forgotten node does not join the new pool";
}

TEST_F(PoolTest, ACopyArrivingAfterThePoolLostItsParentIsDestroyed)
{
    PoolGroup& group = *pools->DestoryPool;
    group.SetParent(holder->transform());
    group.LoadRes("A", 1);
    // The request is already under way when the parent goes, so the copy has nowhere to be placed
    // when it arrives.
    group.Clear(false);
    Engine::LogCapture log;
    Step();
    Step();
    EXPECT_TRUE(log.Contains("arrived after the pool lost its parent"));
    EXPECT_EQ(group.FreeCount("A"), 0u);
    // One copy was really made and then removed, so the request was not simply dropped.
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(Engine::GameObject::Find("A"), nullptr);
}

TEST_F(PoolTest, DeliveriesThatAreNotSceneObjectsOnlyMakeThePathKnown)
{
    runtime->resources().RegisterAsset("Doc", std::make_shared<Engine::TextAsset>());
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "Doc", 1);
    // A text asset cannot become a node, yet the delivery leaves an empty entry for its path in
    // both maps. Get on such a path returns null, as it does for an unknown one.
    ASSERT_EQ(group.freeData.count("Doc"), 1u);
    ASSERT_EQ(group.usingData.count("Doc"), 1u);
    EXPECT_TRUE(group.freeData["Doc"].empty());
    EXPECT_EQ(group.Get("Doc"), nullptr);
}

TEST_F(PoolTest, AnObjectDestroyedBehindThePoolsBackIsNeverHandedOut)
{
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "A", 3);
    Engine::Ref<PoolNode> survivor = group.freeData["A"][2];
    // The entry stays in the list after its object is gone, so index 1 below still means the
    // second node and index 2 is the survivor.
    Engine::DestroyImmediate(group.freeData["A"][0]->gameObject());
    Engine::Destroy(group.freeData["A"][1]->gameObject()); // still there until the frame ends
    // Both the destroyed node and the one merely marked for destruction are left out of the count,
    // even though the second object still exists at this point.
    EXPECT_EQ(group.FreeCount("A"), 1u);
    EXPECT_EQ(group.Get("A"), survivor.Get());
    EXPECT_EQ(group.Get("A"), nullptr);
}

TEST_F(PoolTest, ADelayedCallOnARecycledNodeNeverRuns)
{
    PoolGroup& group = *pools->DestoryPool;
    PreLoad(group, "A", 1);
    PoolNode* node = group.Get("A");
    int runs = 0;
    DelayToDo(node, 0.5f, [&] { ++runs; });
    // Recycling cancels the pending call. The node is then taken out again before 0.5 s have
    // passed, so it is active when the call would have been due, and that must not bring the call
    // back.
    node->Recycle(false);
    ASSERT_EQ(group.Get("A"), node) << "taken out again before the time is up";
    StepSeconds(1.0);
    EXPECT_EQ(runs, 0);
    DelayToDo(node, 0.5f, [&] { ++runs; });
    StepSeconds(1.0);
    EXPECT_EQ(runs, 1) << "a call made after reactivation runs";
}

TEST_F(PoolTest, TheScenePoolGoesWithTheLevelSceneAndThePersistentPoolStays)
{
    runtime->scenes().Register("Level", nullptr);
    runtime->scenes().Register("Other", nullptr);
    // Objects created after this belong to "Level", which makes the loader and whatever is placed
    // under it leave with that scene.
    runtime->scenes().LoadSceneNow("Level");
    Engine::GameObject* loader = CreateObject("LevelLoader");
    ASSERT_EQ(loader->scene()->name(), "Level");

    PreLoad(*pools->DestoryPool, "A", 2, loader);
    Engine::Ref<PoolNode> sceneNode = pools->DestoryPool->freeData["A"][0];
    // The persistent pool's parent is the manager's own object, which outlives the level, so its
    // free nodes are not at risk.
    PreLoad(*pools->DontDestoryPool, "A", 3, pools->gameObject());
    Engine::Ref<PoolNode> stranded = pools->Get("A", false);
    stranded->transform()->SetParent(loader->transform()); // handed out into the level, never returned
    // The third node is also in use but not inside the level, so the scene change must leave it
    // handed out.
    ASSERT_NE(pools->Get("A", false), nullptr); // handed out, kept outside the level

    runtime->scenes().LoadSceneNow("Other");
    Step();

    EXPECT_FALSE(sceneNode) << "the scene pool's objects went with their scene";
    EXPECT_TRUE(pools->DestoryPool->freeData.empty());
    // The pool's parent was the level's loader. With it gone the lists are emptied as well, so Get
    // returns null instead of a node from the old scene.
    EXPECT_FALSE(pools->DestoryPool->parent);
    EXPECT_EQ(pools->Get("A", true), nullptr);

    ASSERT_TRUE(stranded) << "a persistent node in use in the level is taken back, not lost";
    EXPECT_EQ(stranded->gameObject()->parent(), pools->gameObject());
    EXPECT_FALSE(stranded->gameObject()->activeSelf());
    // Of three nodes, one was never taken and one was brought back from the level, giving two
    // free; the one kept outside is still in use.
    EXPECT_EQ(pools->DontDestoryPool->FreeCount("A"), 2u);
    EXPECT_EQ(pools->DontDestoryPool->UsingCount("A"), 1u);
    EXPECT_EQ(pools->DontDestoryPool->parent.Get(), pools->transform());
}

TEST_F(PoolTest, AScenePoolKeptOutsideTheLevelIsNotClearedByASceneChange)
{
    runtime->scenes().Register("Level", nullptr);
    runtime->scenes().Register("Other", nullptr);
    runtime->scenes().LoadSceneNow("Level");
    // What matters is where the parent lives, not which of the two pools it is: under the
    // manager's object the scene pool keeps its nodes and its parent.
    PreLoad(*pools->DestoryPool, "A", 2, pools->gameObject());
    runtime->scenes().LoadSceneNow("Other");
    EXPECT_EQ(pools->DestoryPool->FreeCount("A"), 2u);
    EXPECT_EQ(pools->DestoryPool->parent.Get(), pools->transform());
}

} // namespace
} // namespace ResourcesTests
