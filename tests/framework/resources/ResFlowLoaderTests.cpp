// The flow loader: steps one after another through the real kits, with reports per
// object, per step and at the end; pool steps, budgets, missing resources, failing and
// destroyed receivers, and flows the caller lets go of.
#include "tests/framework/resources/ResourcesFixture.h"

#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"

#include <stdexcept>

namespace ResourcesTests {
namespace {

// Records the flow's reports as short lines: "obj A 1", "step A", "all".
class FlowLog : public IResFlowLoaderCallback {
public:
    // The line is recorded before onObject runs, so a hook that throws still leaves its report
    // behind. Step data must hold an int when it is set, because any_cast throws for another type.
    void OnObjectLoad(const NotifyObject& target, const std::string& path, int32_t left, const std::any& data) override
    {
        lines.push_back("obj " + path + " " + std::to_string(left));
        targets.push_back(target);
        if (data.has_value())
            stepData.push_back(std::any_cast<int>(data));
        if (onObject)
            onObject(path, left);
    }
    void OnStepComplete(const std::string& path) override { lines.push_back("step " + path); }
    void OnAllComplete() override { lines.push_back("all"); }

    std::vector<std::string> lines;
    std::vector<NotifyObject> targets;
    std::vector<int> stepData;
    std::function<void(const std::string&, int32_t)> onObject;
};

// A receiver that is also a component, so destroying its object takes it away while a flow is
// still running.
class FlowReceiver final : public Engine::Behaviour, public FlowLog { };

class ResFlowLoaderTest : public ResourcesTest {
protected:
    void SetUp() override
    {
        ResourcesTest::SetUp();
        CreateRoot();
    }
    // Writes into the same list as the reports, which makes the order of "all" and the final
    // action visible. The list is held by reference and must outlive the flow.
    static std::function<void()> Note(std::vector<std::string>& lines)
    {
        return [&lines] { lines.push_back("action"); };
    }
};

TEST_F(ResFlowLoaderTest, ReportsEachObjectEachStepAndTheEndInOrder)
{
    RegisterTemplates({ "A", "B" });
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    // Add returns the new step, and the data set on it comes with each object of that step. Only A
    // has data, so its two objects give { 7, 7 } and B adds nothing.
    flow->Add("A", 2, 15).data = 7;
    flow->Add("B", 1, 15);
    flow->Begin(Note(log.lines));
    StepFrames(4);
    EXPECT_EQ(
        log.lines, (std::vector<std::string> { "obj A 1", "obj A 0", "step A", "obj B 0", "step B", "all", "action" }));
    EXPECT_EQ(log.stepData, (std::vector<int> { 7, 7 }));
    EXPECT_FALSE(flow->running());
    // At its end the flow lets go of its callback and stops observing the bus, so later loads
    // cannot reach it.
    EXPECT_FALSE(flow->callback);
    EXPECT_EQ(NotifacitionManager::getInstance().ObserverCount(NotifyType::Msg_Resouce_Load), 0u);
}

TEST_F(ResFlowLoaderTest, AFlowWithoutStepsEndsInBegin)
{
    FlowLog log;
    // An empty flow finishes inside Begin, so it can live on the stack. The flows with steps are
    // shared, since a running one keeps itself alive until its end.
    ResFlowLoader flow(&log);
    flow.Begin(Note(log.lines));
    EXPECT_EQ(log.lines, (std::vector<std::string> { "all", "action" }));
    EXPECT_EQ(NotifacitionManager::getInstance().ObserverCount(NotifyType::Msg_Resouce_Load), 0u);
}

TEST_F(ResFlowLoaderTest, EachStepSetsTheBudgetAndTheLastOneStays)
{
    RegisterTemplates({ "A", "B" });
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    // The third argument is how many objects may be delivered per frame while the step runs. A
    // needs three frames at one each, B two frames at two each.
    flow->Add("A", 3, 1);
    flow->Add("B", 4, 2);
    std::vector<size_t> perFrame;
    flow->Begin(nullptr);
    // The frame limit keeps the test from hanging if the flow never ends.
    for (int frame = 0; frame < 8 && flow->running(); ++frame) {
        const size_t before = log.targets.size();
        Step();
        perFrame.push_back(log.targets.size() - before);
    }
    // A: one a frame after its load; B: loads in the frame after A ends, then two a frame.
    EXPECT_EQ(perFrame, (std::vector<size_t> { 1, 1, 1, 2, 2 }));
    // The manager is not reset when the flow ends; it keeps the value of the last step.
    EXPECT_EQ(ResManager::instance->frameLoadNum, 2);
}

TEST_F(ResFlowLoaderTest, ANonPoolStepAdoptsSceneObjectsUnderItsParentKeepingTheirPlace)
{
    runtime->resources().RegisterPrefab("Moved", [](Engine::GameObject& root) {
        root.transform()->SetPosition({ 1, 2, 3 });
    });
    Engine::GameObject* holder = CreateObject("Holder");
    holder->transform()->SetPosition({ 10, 0, 0 });
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    // The parent is given without the pool flag, so the copies are only moved under it. World x
    // stays 1, and with the holder at 10 the local x becomes 1 - 10 = -9.
    flow->Add("Moved", 2, 15, false, holder->transform());
    flow->Begin(nullptr);
    StepFrames(2);
    ASSERT_EQ(log.targets.size(), 2u);
    for (const NotifyObject& target : log.targets) {
        auto* object = target.As<Engine::GameObject>();
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->parent(), holder);
        EXPECT_NEAR(object->transform()->position().x, 1.0f, 1e-5f);
        EXPECT_NEAR(object->transform()->localPosition().x, -9.0f, 1e-5f);
    }
}

TEST_F(ResFlowLoaderTest, PoolStepsFillTheChosenPoolUnderTheGivenParent)
{
    RegisterTemplates({ "Role", "Piece" });
    PoolManager* pools = PoolManager::instance.Get();
    ASSERT_NE(pools, nullptr);
    Engine::GameObject* level = CreateObject("Level");
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    // The last argument picks the pool: false fills the persistent one, and leaving it out, as for
    // Piece, fills the scene pool.
    flow->Add("Role", 2, 10, true, pools->transform(), false);
    flow->Add("Piece", 1, 15, true, level->transform());
    flow->Begin(Note(log.lines));
    StepFrames(3);
    EXPECT_EQ(log.lines,
        (std::vector<std::string> {
            "obj Role 1", "obj Role 0", "step Role", "obj Piece 0", "step Piece", "all", "action" }));
    EXPECT_EQ(pools->DontDestoryPool->FreeCount("Role"), 2u);
    EXPECT_EQ(pools->DestoryPool->FreeCount("Piece"), 1u);
    EXPECT_EQ(pools->DestoryPool->FreeCount("Role"), 0u);
    EXPECT_EQ(pools->DontDestoryPool->parent.Get(), pools->transform());
    // The object reported for a pool step is the pooled copy itself, already inactive and under
    // the parent given to the step.
    auto* piece = log.targets.back().As<Engine::GameObject>();
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->parent(), level);
    EXPECT_FALSE(piece->activeSelf());
}

TEST_F(ResFlowLoaderTest, APoolStepWithoutParentLeavesTheFlowWaiting)
{
    RegisterTemplate("Piece");
    Engine::LogCapture capture;
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    // Without a parent the pool sends no request, so no delivery can ever complete the step and
    // the flow stays running, with neither "all" nor the action.
    flow->Add("Piece", 1, 15, true, nullptr);
    flow->Begin(Note(log.lines));
    StepFrames(5);
    EXPECT_TRUE(capture.Contains("父容器为空！！！！！ 请设置"));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(flow->running());
}

TEST_F(ResFlowLoaderTest, MissingResourcesAndEmptyStepsDoNotStallTheFlow)
{
    RegisterTemplate("A");
    Engine::LogCapture capture;
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    // A missing resource still counts down, once for each of the two instances and with a null
    // target, so the step can end. A step with a count of 0 has nothing to wait for and reports
    // only its completion.
    flow->Add("Missing", 2, 15);
    flow->Add("Nothing", 0, 15);
    flow->Add("A", 1, 15);
    flow->Begin(Note(log.lines));
    StepFrames(3);
    EXPECT_EQ(log.lines,
        (std::vector<std::string> {
            "obj Missing 1", "obj Missing 0", "step Missing", "step Nothing", "obj A 0", "step A", "all", "action" }));
    EXPECT_TRUE(log.targets[0].IsNull());
    // The error is logged once for the request, not once for each instance.
    EXPECT_EQ(capture.Count("Res Load Error: Missing number:2"), 1u);
}

TEST_F(ResFlowLoaderTest, AFailingReceiverIsLoggedAndTheFlowMovesOn)
{
    RegisterTemplates({ "A", "B" });
    Engine::LogCapture capture;
    FlowLog log;
    // Throws only after the report has been recorded. The count was already lowered at that point,
    // as number:0 in the log shows, so the step still completes and B follows.
    log.onObject = [](const std::string& path, int32_t) {
        if (path == "A")
            throw std::runtime_error("receiver broke");
    };
    auto flow = std::make_shared<ResFlowLoader>(&log);
    flow->Add("A", 1, 15);
    flow->Add("B", 1, 15);
    flow->Begin(Note(log.lines));
    StepFrames(3);
    EXPECT_EQ(capture.Count("Res Load Error: A number:0"), 1u);
    EXPECT_TRUE(capture.Contains("receiver broke"));
    EXPECT_EQ(log.lines, (std::vector<std::string> { "obj A 0", "step A", "obj B 0", "step B", "all", "action" }));
}

TEST_F(ResFlowLoaderTest, ADestroyedReceiverIsNoLongerCalledButTheFlowEnds)
{
    RegisterTemplate("A");
    Engine::GameObject* holder = CreateObject("Receiver");
    auto* receiver = holder->AddComponent<FlowReceiver>();
    std::vector<std::string> actions;
    auto flow = std::make_shared<ResFlowLoader>(receiver);
    // A budget of 1 spreads the two copies over two frames, leaving a gap in which the receiver
    // can be destroyed.
    flow->Add("A", 2, 1);
    flow->Begin(Note(actions));
    Step();
    ASSERT_EQ(receiver->lines, (std::vector<std::string> { "obj A 1" }));
    // The receiver goes with its holder and its lines may not be read any more, which is why the
    // final action writes to a list of its own.
    Engine::DestroyImmediate(holder);
    StepFrames(2);
    EXPECT_EQ(actions, (std::vector<std::string> { "action" }));
    EXPECT_FALSE(flow->running());
}

TEST_F(ResFlowLoaderTest, AFlowTheCallerLetsGoOfStillRunsToTheEnd)
{
    RegisterTemplate("A");
    FlowLog log;
    std::weak_ptr<ResFlowLoader> watch;
    {
        auto flow = std::make_shared<ResFlowLoader>(&log);
        // The weak pointer does not keep the flow alive. It shows that the flow survives the end
        // of this block while running and is released after its last report.
        watch = flow;
        flow->Add("A", 1, 15);
        flow->Begin(Note(log.lines));
    }
    EXPECT_FALSE(watch.expired());
    StepFrames(2);
    EXPECT_EQ(log.lines, (std::vector<std::string> { "obj A 0", "step A", "all", "action" }));
    EXPECT_TRUE(watch.expired()) << "released once it has ended";
}

TEST_F(ResFlowLoaderTest, OtherRequestsOfTheSamePathCountTowardTheStep)
{
    RegisterTemplate("A");
    FlowLog log;
    auto flow = std::make_shared<ResFlowLoader>(&log);
    flow->Add("A", 2, 15);
    flow->Begin(nullptr);
    // Three copies are now on order while the step needs two. The step ends at the second
    // delivery, and a further copy of A produces no report.
    ResManager::instance->LoadRes("A", 1, nullptr, true);
    Step();
    EXPECT_EQ(log.lines, (std::vector<std::string> { "obj A 1", "obj A 0", "step A", "all" }));
}

} // namespace
} // namespace ResourcesTests
