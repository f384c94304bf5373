// The resource manager: request-order delivery under the per-frame budget, waiting for
// every outstanding load, the "All" post, copies versus assets, missing resources,
// per-request errors and receivers that are gone.
#include "tests/framework/resources/ResourcesFixture.h"

#include "platform/engine/Log.h"

#include <stdexcept>

namespace ResourcesTests {
namespace {

// The managers made here are not ticked by a root: Step lets loads finish and an explicit Logic
// call delivers them. Keeping the two apart lets a test look at the state in between and choose
// exactly when a delivery pass runs.
class ResManagerTest : public ResourcesTest { };

// One row of the delivery test. The requests are made in the order listed, before any of them has
// loaded, and an instance count of 0 is allowed.
struct DeliveryCase {
    const char* name;
    int32_t budget;
    std::vector<std::pair<const char*, int32_t>> requests;
    // Bus commands expected from each successive Logic() call.
    std::vector<std::vector<std::string>> frames;
};

TEST_F(ResManagerTest, DeliversInRequestOrderWithinTheFrameBudget)
{
    // With a budget of 3 and two requests of two, the first call delivers A, A, B and the second
    // B. "All" comes in the call that delivers the last instance and costs no budget, so three
    // copies with a budget of 3 still finish in one call. A request for zero instances posts
    // nothing under its own path but does not hold back "All".
    const std::vector<DeliveryCase> cases = {
        { "two requests in one frame", 15, { { "A", 2 }, { "B", 3 } }, { { "A", "A", "B", "B", "B", "All" } } },
        { "budget spreads one request", 2, { { "A", 3 } }, { { "A", "A" }, { "A", "All" } } },
        { "budget ends exactly on a request", 3, { { "A", 3 } }, { { "A", "A", "A", "All" } } },
        { "budget splits across requests", 3, { { "A", 2 }, { "B", 2 } }, { { "A", "A", "B" }, { "B", "All" } } },
        { "default budget of 15", ResManager::Frame_Load_Count, { { "A", 20 } },
            { std::vector<std::string>(15, "A"), { "A", "A", "A", "A", "A", "All" } } },
        { "zero instances finish silently", 15, { { "A", 0 }, { "B", 1 } }, { { "B", "All" } } },
        { "only zero instances", 15, { { "A", 0 } }, { { "All" } } },
    };
    RegisterTemplates({ "A", "B" });
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh manager for each case, so no cell or status carries over.
        ResManager* manager = CreateResManager();
        manager->frameLoadNum = c.budget;
        BusLog bus;
        LoadLog receiver;
        for (const auto& [path, count] : c.requests)
            manager->LoadRes(path, count, &receiver, true);
        Step();
        // Status 1 means that no load is outstanding and Logic may deliver; at 0 it waits.
        ASSERT_EQ(manager->status, 1);
        std::vector<std::string> delivered;
        for (const auto& expected : c.frames) {
            bus.cmds.clear();
            manager->Logic();
            EXPECT_EQ(bus.cmds, expected);
            for (const std::string& cmd : expected)
                if (cmd != "All")
                    delivered.push_back(cmd);
            Step();
        }
        EXPECT_EQ(receiver.paths, delivered) << "callbacks follow the bus order, without All";
        bus.cmds.clear();
        // One call more than needed, to show that "All" is not posted a second time.
        manager->Logic();
        EXPECT_TRUE(bus.cmds.empty()) << "a drained manager waits";
        EXPECT_EQ(manager->status, 0);
        EXPECT_EQ(manager->number, 0);
        EXPECT_TRUE(manager->resLoadCells.empty());
        Engine::DestroyImmediate(manager->gameObject());
    }
}

TEST_F(ResManagerTest, WaitsUntilEveryOutstandingLoadHasFinished)
{
    RegisterTemplates({ "A", "B" });
    ResManager* manager = CreateResManager();
    BusLog bus;
    manager->LoadRes("A", 1, nullptr, true);
    Step(); // A has loaded...
    EXPECT_EQ(manager->status, 1);
    manager->LoadRes("B", 1, nullptr, true); // ...but a new request holds it back
    // The new request sets the status back at once, so A waits although it has loaded. Both then
    // arrive in one call, in request order.
    EXPECT_EQ(manager->status, 0);
    manager->Logic();
    EXPECT_TRUE(bus.cmds.empty());
    Step();
    manager->Logic();
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A", "B", "All" }));
}

TEST_F(ResManagerTest, ARequestFromACallbackStopsDeliveryUntilItHasLoaded)
{
    RegisterTemplates({ "A", "B", "C" });
    ResManager* manager = CreateResManager();
    BusLog bus;
    LoadLog receiver;
    receiver.action = [&](const std::string& path) {
        // Only the first A makes the extra request; without the size check the second A would ask
        // for another C.
        if (path == "A" && receiver.paths.size() == 1)
            manager->LoadRes("C", 1, &receiver, true);
    };
    manager->LoadRes("A", 2, &receiver, true);
    manager->LoadRes("B", 1, &receiver, true);
    Step();
    manager->Logic();
    // The request made in the callback ends the pass right after the post for that instance,
    // although the second A and B are ready and within the budget. They resume ahead of C once C
    // has loaded.
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A" }));
    manager->Logic();
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A" })) << "C has not loaded yet";
    Step();
    manager->Logic();
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A", "A", "B", "C", "All" }));
}

TEST_F(ResManagerTest, CopiesTemplatesOrHandsOutTheAssetItself)
{
    RegisterTemplate("A");
    auto text = std::make_shared<Engine::TextAsset>();
    text->text = "{}";
    runtime->resources().RegisterAsset("Doc", text);
    ResManager* manager = CreateResManager();
    LoadLog receiver;
    // With true each instance is a new copy, and the last argument travels to the callback as
    // data. With false, as in the next request, the loaded template is handed out unchanged.
    manager->LoadRes("A", 2, &receiver, true, std::string("mine"));
    manager->LoadRes("A", 1, &receiver, false);
    manager->LoadRes("Doc", 1, &receiver, true);
    Step();
    manager->Logic();
    ASSERT_EQ(receiver.objects.size(), 4u);

    auto* first = receiver.objects[0].As<Engine::GameObject>();
    auto* second = receiver.objects[1].As<Engine::GameObject>();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second);
    EXPECT_NE(first->GetComponent<Marker>()->copy, second->GetComponent<Marker>()->copy);
    EXPECT_EQ(std::any_cast<std::string>(receiver.data[0]), "mine");

    EXPECT_EQ(receiver.objects[2].object(), nullptr);
    EXPECT_NE(receiver.objects[2].As<Engine::Prefab>(), nullptr) << "not instantiated: the template itself";
    EXPECT_EQ(receiver.objects[3].As<Engine::TextAsset>(), text.get()) << "documents are shared, not copied";
    // Only the first request makes copies; the template and the document are passed on as they
    // are.
    EXPECT_EQ(copies, 2);
}

TEST_F(ResManagerTest, MissingOrMistypedResourcesAreDeliveredAsNoneWithOneErrorLinePerRequest)
{
    runtime->resources().RegisterAsset("Doc", std::make_shared<Engine::TextAsset>());
    runtime->resources().RegisterPrefab("Empty", nullptr); // a template without a builder
    ResManager* manager = CreateResManager();
    BusLog bus;
    LoadLog receiver;
    Engine::LogCapture log;
    manager->LoadRes("Missing/Thing", 2, &receiver, true);
    // "Doc" exists but is a TextAsset, so asking for a Prefab fails on the type, not on the path.
    manager->LoadRes<Engine::Prefab>("Doc", 1, &receiver, true);
    manager->LoadRes("Empty", 1, &receiver, true);
    manager->LoadRes("../outside", 1, &receiver, false);
    Step();
    manager->Logic();

    EXPECT_EQ(
        bus.cmds, (std::vector<std::string> { "Missing/Thing", "Missing/Thing", "Doc", "Empty", "../outside", "All" }));
    ASSERT_EQ(receiver.objects.size(), 5u);
    for (const NotifyObject& o : receiver.objects)
        EXPECT_TRUE(o.IsNull());
    // `number` is the request's count and `left` the budget still open when it is reached. Failed
    // instances use budget too: 15 - 2 = 13 for Doc, then one each for Doc and Empty gives 11 for
    // the last request.
    EXPECT_EQ(log.Count("Res Load Error: Missing/Thing number:2 left:15  the resource does not exist"), 1u);
    EXPECT_EQ(log.Count("Res Load Error: Doc number:1 left:13  the resource is not a Prefab"), 1u);
    EXPECT_EQ(log.Count("Res Load Error: ../outside number:1 left:11"), 1u);
    // "Empty" is found, but with no builder it fails only when a copy is to be made.
    EXPECT_TRUE(log.Contains("template is null"));
    EXPECT_TRUE(manager->resLoadCells.empty());
}

TEST_F(ResManagerTest, AnErrorInACallbackIsLoggedPerRequestAndTheWalkGoesOn)
{
    RegisterTemplates({ "A", "B" });
    ResManager* manager = CreateResManager();
    BusLog bus;
    LoadLog failing;
    // LoadLog has already stored the path when the action runs, so the size is 2 during the second
    // callback and that one throws.
    failing.action = [&](const std::string&) {
        if (failing.paths.size() == 2)
            throw std::runtime_error("boom");
    };
    LoadLog fine;
    Engine::LogCapture log;
    manager->LoadRes("A", 3, &failing, true);
    manager->LoadRes("B", 1, &fine, true);
    Step();
    manager->Logic();

    // Count and budget are lowered before the callback: the second of three instances leaves
    // number 1 and 15 - 2 = 13. The error skips its bus post and ends this request for the pass,
    // but B is still served.
    EXPECT_EQ(log.Count("Res Load Error: A number:1 left:13  boom"), 1u);
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A", "B" })) << "the failed instance is not announced";
    EXPECT_EQ(fine.paths, (std::vector<std::string> { "B" }));
    ASSERT_EQ(manager->resLoadCells.size(), 1u);
    // The unfinished cell stays in the list, which also holds back "All" until the next call
    // delivers the third instance.
    EXPECT_EQ(manager->resLoadCells[0]->number, 1) << "the cell keeps its remaining count";

    manager->Logic();
    EXPECT_EQ(failing.paths.size(), 3u) << "the failed instance is not delivered again";
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A", "B", "A", "All" }));
}

TEST_F(ResManagerTest, AnErrorFromABusObserverIsCaughtTheSameWay)
{
    RegisterTemplate("A");
    ResManager* manager = CreateResManager();
    int seen = 0;
    NotifacitionManager::AddObserver(
        NotifyType::Msg_Resouce_Load, EventListenerDelegate::FromCallable(&seen, [&](NotifyEvent* e) {
            // The path is tested first, so the "All" post does not raise `seen`. Only the first A
            // throws.
            if (e->Cmd == "A" && ++seen == 1)
                throw std::runtime_error("observer failed");
        }));
    Engine::LogCapture log;
    manager->LoadRes("A", 2, nullptr, true);
    Step();
    manager->Logic();
    // The failing post belongs to the first of two instances, so 1 instance and 14 of the budget
    // remain. The second is delivered by the next Logic call.
    EXPECT_EQ(log.Count("Res Load Error: A number:1 left:14  Error dispatching event"), 1u);
    EXPECT_TRUE(log.Contains("observer failed"));
    manager->Logic();
    EXPECT_EQ(seen, 2);
    EXPECT_TRUE(manager->resLoadCells.empty());
}

TEST_F(ResManagerTest, AReceiverThatWasDestroyedIsSkippedButTheDeliveryStillCounts)
{
    RegisterTemplate("A");
    ResManager* manager = CreateResManager();
    std::vector<std::string> calls;
    Engine::GameObject* holder = CreateObject("Receiver");
    auto* receiver = holder->AddComponent<LoadReceiver>();
    receiver->calls = &calls;
    BusLog bus;
    manager->LoadRes("A", 2, receiver, true);
    // The receiver goes before the load has finished, so the manager still holds a request for an
    // object that no longer exists. It must skip the callback and yet post both instances, because
    // listeners on the bus count them.
    Engine::DestroyImmediate(holder);
    Step();
    manager->Logic();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(bus.cmds, (std::vector<std::string> { "A", "A", "All" }));
}

TEST_F(ResManagerTest, ADestroyedManagerAbandonsItsPendingLoads)
{
    RegisterTemplate("A");
    ResManager* manager = CreateResManager();
    // The raw pointer must not be used after the destruction below; the Ref can still be asked and
    // reads false.
    Engine::Ref<ResManager> handle = manager;
    LoadLog receiver;
    manager->LoadRes("A", 1, &receiver, true);
    Engine::DestroyImmediate(manager->gameObject());
    // Gives the load time to finish. With the manager gone, no copy is made and the receiver is
    // not called.
    StepFrames(2);
    EXPECT_FALSE(handle);
    EXPECT_TRUE(receiver.paths.empty());
    EXPECT_EQ(copies, 0);
}

} // namespace
} // namespace ResourcesTests
