// The notification bus: order, errors, snapshot dispatch, nesting, pooling, dead
// observers, observer identity and the post overloads.
#include "framework/core/NotifacitionManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace TernFramework::Core;
using Engine::GameObject;
using Engine::LogLevel;

namespace CoreTests {
namespace {

// Drives the notification bus through its static AddObserver, RemoveObserver and Post calls and
// checks what the observers saw. Each Probe made by the fixture appends its id to the shared call
// log and then runs a reaction set by the test, so order is read from that log. The engine
// component Listening stands in where an observer, sender or owner can be destroyed. Pool and
// channel state is read straight from the bus through the fixture's pointer. Posting is
// synchronous, so results can be checked as soon as Post returns.
constexpr NotifyType kGame = NotifyType::Msg_GameCmd;
// A second channel, so that a reaction on kGame can post again without calling itself.
constexpr NotifyType kUi = NotifyType::Msg_GameUiCmd;

// A plain observer whose reaction is set per test.
struct Probe {
    std::string id;
    // Not owned. Null means calls are not logged, as for the default-made probes of the delegate
    // identity test.
    std::vector<std::string>* log = nullptr;
    // Read at call time, so a test may set it after registering the probe; empty means no
    // reaction.
    std::function<void(NotifyEvent*)> onMsg;

    void OnMsg(NotifyEvent* evt)
    {
        // Logged before the reaction runs, so an observer that throws or posts again still shows
        // up at its place in the order.
        if (log)
            log->push_back(id);
        if (onMsg)
            onMsg(evt);
    }
    // Same signature as OnMsg, so the identity test can change the method and keep the target.
    void Other(NotifyEvent*) { }
    // Each call builds a new delegate from this probe's address, and RemoveObserver finds the
    // registration by equality with it. The probe must therefore stay where it is while
    // registered.
    [[nodiscard]] EventListenerDelegate Listener() { return EventListenerDelegate(this, &Probe::OnMsg); }
};

// An observer with an engine lifetime: when its GameObject is destroyed the bus can notice, which
// it could not for a plain struct like Probe.
class Listening : public Engine::Behaviour {
public:
    int calls = 0;
    void OnMsg(NotifyEvent*) { ++calls; }
};

class BusTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // Taken after the base set-up. The test that resets the framework leaves this pointer
        // unused afterwards.
        bus = &NotifacitionManager::getInstance();
    }
    // The probe is built directly in the caller's variable, so the address that Listener() binds
    // is the final one. It logs into the fixture's list and must not outlive it.
    Probe MakeProbe(std::string id) { return Probe { std::move(id), &calls, {} }; }

    NotifacitionManager* bus = nullptr;
    std::vector<std::string> calls;
};

TEST_F(BusTest, CallsObserversInOrderAndAnObserversErrorStopsTheRestAndReachesThePoster)
{
    Probe a = MakeProbe("A");
    Probe b = MakeProbe("B");
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::AddObserver(kGame, b.Listener());
    NotifacitionManager::Post(kGame, "ping");
    EXPECT_EQ(calls, (std::vector<std::string> { "A", "B" }));
    // GetRefCount is the number of queued events, not of those in use; RefUseCount holds the
    // latter. The finished post has put its event back, hence 1.
    EXPECT_EQ(bus->eventPool.GetRefCount(), 1);

    calls.clear();
    a.onMsg = [](NotifyEvent*) { throw std::runtime_error("boom"); };
    try {
        NotifacitionManager::Post(kGame, "ping");
        // FAIL returns from the test at once, so the checks after the try block run only when the
        // error did arrive.
        FAIL() << "the observer's error must reach the poster";
    } catch (const EventDispatchError& e) {
        // The wrapper's text is the event type, the original message and the class of the observer
        // that threw.
        EXPECT_EQ(std::string(e.what()), "Error dispatching eventMsg_GameCmd: boom at Probe");
        try {
            // cause() keeps the original exception with its type, so the poster can still tell a
            // runtime_error from other errors.
            std::rethrow_exception(e.cause());
        } catch (const std::runtime_error& cause) {
            EXPECT_EQ(std::string(cause.what()), "boom");
        }
    }
    // B was registered and had no part in the error, yet is missing: the dispatch ended at A.
    EXPECT_EQ(calls, std::vector<std::string> { "A" });
    // The event of the failed post stays out of the pool.
    EXPECT_EQ(bus->eventPool.GetRefCount(), 0);
    // The second post took the one queued event, so the queue went from 1 to 0 and the use count
    // from 0 to 1. The throw kept it from being handed back.
    EXPECT_EQ(bus->eventPool.RefUseCount, 1);
}

// The inner observer's logic_error is wrapped by the kUi dispatch, leaves outer's reaction as an
// EventDispatchError and is wrapped again by the kGame dispatch.
TEST_F(BusTest, NestedDispatchErrorsWrapOncePerLevel)
{
    Probe inner = MakeProbe("inner");
    inner.onMsg = [](NotifyEvent*) { throw std::logic_error("deep"); };
    Probe outer = MakeProbe("outer");
    outer.onMsg = [](NotifyEvent*) { NotifacitionManager::Post(kUi, "nested"); };
    NotifacitionManager::AddObserver(kUi, inner.Listener());
    NotifacitionManager::AddObserver(kGame, outer.Listener());

    try {
        NotifacitionManager::Post(kGame, "go");
        FAIL();
    } catch (const EventDispatchError& e) {
        const std::string what = e.what();
        // The text reads from the outside in: the first "at Probe" belongs to the inner observer,
        // the second to the outer one.
        EXPECT_EQ(
            what, "Error dispatching eventMsg_GameCmd: Error dispatching eventMsg_GameUiCmd: deep at Probe at Probe");
        // Unwrapping goes one level at a time: the nested exception is the kUi wrapper, not the
        // logic_error itself.
        EXPECT_THROW(e.rethrow_nested(), EventDispatchError);
    }
}

// Registering does not filter duplicates, and a removal takes out a single entry: two calls, then
// one, then no channel entry at all.
TEST_F(BusTest, DoubleRegistrationIsCalledTwiceAndOneRemovalLeavesOne)
{
    Probe a = MakeProbe("A");
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls.size(), 2u);

    calls.clear();
    NotifacitionManager::RemoveObserver(kGame, a.Listener());
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls.size(), 1u);

    NotifacitionManager::RemoveObserver(kGame, a.Listener());
    EXPECT_EQ(bus->notifications.count(kGame), 0u); // an empty channel has no entry
}

// The list is A, B, A. Taking the last A leaves A, B, while taking the first would leave B, A, so
// the log tells the two apart.
TEST_F(BusTest, RemovalTakesTheLastEqualRegistration)
{
    Probe a = MakeProbe("A");
    Probe b = MakeProbe("B");
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::AddObserver(kGame, b.Listener());
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::RemoveObserver(kGame, a.Listener());
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls, (std::vector<std::string> { "A", "B" }));
}

TEST_F(BusTest, RemovalDuringDispatchTakesEffectFromTheNextPost)
{
    Probe a = MakeProbe("A");
    Probe b = MakeProbe("B");
    // B leaves the channel while the dispatch is under way, but that dispatch walks the list as it
    // was when the post began, so B still hears the first post.
    a.onMsg = [&](NotifyEvent*) { NotifacitionManager::RemoveObserver(kGame, b.Listener()); };
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::AddObserver(kGame, b.Listener());

    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls, (std::vector<std::string> { "A", "B" }));
    calls.clear();
    // A's reaction removes B a second time here, which does nothing because B is no longer
    // registered.
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls, std::vector<std::string> { "A" });
}

TEST_F(BusTest, AdditionDuringDispatchTakesEffectFromTheNextPost)
{
    Probe a = MakeProbe("A");
    Probe c = MakeProbe("C");
    bool added = false;
    a.onMsg = [&](NotifyEvent*) {
        // exchange returns the old flag, so C is added on A's first call only. Without it the
        // second post would register C again.
        if (!std::exchange(added, true))
            NotifacitionManager::AddObserver(kGame, c.Listener());
    };
    NotifacitionManager::AddObserver(kGame, a.Listener());

    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls, std::vector<std::string> { "A" });
    calls.clear();
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(calls, (std::vector<std::string> { "A", "C" }));
}

TEST_F(BusTest, PostWithoutObserversReturnsTheEventToThePool)
{
    NotifacitionManager::Post(kGame, "nobody");
    EXPECT_EQ(bus->eventPool.GetRefCount(), 1);
    EXPECT_EQ(bus->eventPool.RefUseCount, 0);
    // In the text form "Ref Count" is the number in use and "Queue Count" the number waiting, so
    // the first figure matches RefUseCount and not GetRefCount.
    EXPECT_EQ(NotifacitionManager::GetRefPool(), "Ref Count:0  Queue Count:1");

    // A caller-made event (retain count 0) goes to the pool after its dispatch too.
    auto own = std::make_shared<NotifyEvent>();
    own->Type = kGame;
    NotifacitionManager::Post(own);
    // The queue grows from 1 to 2 although the pool did not make this event. The bus may hand it
    // out again, so a caller should not go on using it as its own.
    EXPECT_EQ(bus->eventPool.GetRefCount(), 2);
}

TEST_F(BusTest, NestedPostCompletesBeforeTheOuterDispatchGoesOn)
{
    Probe a = MakeProbe("A");
    Probe b = MakeProbe("B");
    Probe inner1 = MakeProbe("inner1");
    Probe inner2 = MakeProbe("inner2");
    std::string outerCmdAfterNested;
    a.onMsg = [&](NotifyEvent* evt) {
        // Runs the whole kUi dispatch, both inner observers included, before returning into A's
        // reaction. B on the outer channel waits until A is done.
        NotifacitionManager::Post(kUi, "inner");
        calls.push_back("A-end");
        // Read only after the nested post, when an event shared by both posts would hold "inner"
        // or be cleared.
        outerCmdAfterNested = evt->Cmd;
    };
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::AddObserver(kGame, b.Listener());
    NotifacitionManager::AddObserver(kUi, inner1.Listener());
    NotifacitionManager::AddObserver(kUi, inner2.Listener());

    NotifacitionManager::Post(kGame, "outer");

    EXPECT_EQ(calls, (std::vector<std::string> { "A", "inner1", "inner2", "A-end", "B" }));
    EXPECT_EQ(outerCmdAfterNested, "outer"); // the nested post used its own event
}

TEST_F(BusTest, AfterDispatchTheEventReadsClearedAndIsHandedOutAgain)
{
    Probe a = MakeProbe("A");
    // Kept beyond the dispatch to inspect the event afterwards. It stays valid because the pool
    // holds the event.
    NotifyEvent* seen = nullptr;
    Listening* sender = GameObject::Create("Button")->AddComponent<Listening>();
    a.onMsg = [&](NotifyEvent* evt) {
        seen = evt;
        EXPECT_EQ(evt->Type, kGame);
        EXPECT_EQ(evt->Cmd, "buy");
        EXPECT_EQ(evt->Sender.As<Listening>(), sender);
        EXPECT_EQ(evt->ParamsInt, 3);
        EXPECT_FLOAT_EQ(evt->ParamsFloat, 1.5f);
        EXPECT_EQ(evt->ParamsString, "gold");
        // The post itself holds one retain while observers run; once it is given up the count is 0
        // again.
        EXPECT_EQ(evt->retainNum, 1);
    };
    NotifacitionManager::AddObserver(kGame, a.Listener());

    NotifacitionManager::Post(kGame, sender, "buy", 3, 1.5f, "gold");

    ASSERT_NE(seen, nullptr);
    // The fields are cleared when the event goes back, not when it is next handed out. An observer
    // that needs the data later must copy it or retain the event.
    EXPECT_EQ(seen->Type, NotifyType::Msg_None);
    EXPECT_TRUE(seen->Cmd.empty());
    EXPECT_TRUE(seen->Sender.IsNull());
    EXPECT_TRUE(seen->GameObj.IsNull());
    EXPECT_EQ(seen->ParamsInt, 0);
    EXPECT_EQ(seen->ParamsFloat, 0.0f);
    EXPECT_TRUE(seen->ParamsString.empty());
    EXPECT_EQ(seen->retainNum, 0);
    // This event is the only one queued, so the next allocation has to return the same address.
    EXPECT_EQ(NotifacitionManager::AllocateEvent().get(), seen);
}

TEST_F(BusTest, RetainedEventStaysOutOfThePoolUntilReleased)
{
    Probe a = MakeProbe("A");
    std::shared_ptr<NotifyEvent> kept;
    // Retaining during the dispatch keeps the post from returning the event, so its contents
    // survive after Post. The observer then has the duty to release it.
    a.onMsg = [&](NotifyEvent* evt) { kept = evt->Retain(); };
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::Post(kGame, "keep");

    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->Cmd, "keep");
    EXPECT_EQ(bus->eventPool.GetRefCount(), 0);
    // True tells the holder that no retain is left, and only then is the event handed to
    // FreeEvent.
    EXPECT_TRUE(kept->Release());
    NotifacitionManager::FreeEvent(kept);
    EXPECT_EQ(bus->eventPool.GetRefCount(), 1);
    // The shared pointer still reaches the event, but its data is gone, since the pool may now
    // give it to another post.
    EXPECT_TRUE(kept->Cmd.empty());
}

TEST_F(BusTest, DestroyedObserverIsSkippedAndDropped)
{
    auto* doomed = GameObject::Create("Doomed")->AddComponent<Listening>();
    auto* alive = GameObject::Create("Alive")->AddComponent<Listening>();
    NotifacitionManager::AddObserver(kGame, EventListenerDelegate(doomed, &Listening::OnMsg));
    NotifacitionManager::AddObserver(kGame, EventListenerDelegate(alive, &Listening::OnMsg));
    Probe killer = MakeProbe("killer");
    auto* victim = GameObject::Create("Victim")->AddComponent<Listening>();
    NotifacitionManager::AddObserver(kUi, killer.Listener());
    NotifacitionManager::AddObserver(kUi, EventListenerDelegate(victim, &Listening::OnMsg));
    // Set after registration, which works because the delegate points at killer instead of holding
    // a copy. Victim is already part of the running dispatch here, so a liveness check made once
    // at its start would not be enough.
    killer.onMsg = [&](NotifyEvent*) { Engine::DestroyImmediate(victim->gameObject()); };

    // The component forgets to remove itself; the bus must not call a dead object.
    Engine::DestroyImmediate(doomed->gameObject());
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(alive->calls, 1);
    // The post has also removed the dead entry: two observers were registered and only alive is
    // left.
    EXPECT_EQ(bus->ObserverCount(kGame), 1u);

    // Destroyed by an earlier observer of the same post: skipped in that very post.
    NotifacitionManager::Post(kUi, "x");
    EXPECT_EQ(calls, std::vector<std::string> { "killer" });
    EXPECT_EQ(bus->ObserverCount(kUi), 1u);
}

TEST_F(BusTest, NoneListenersAreRefusedWithAnErrorAndUnknownRemovalsAreSilent)
{
    Engine::LogCapture log;
    // nullptr converts to the same none delegate as a default-made one, so both calls test the
    // empty listener.
    NotifacitionManager::AddObserver(kGame, nullptr);
    NotifacitionManager::RemoveObserver(kGame, EventListenerDelegate());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "registerObserver: listener不能为空"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "removeObserver: listener不能为空"));
    // A refused listener must not leave an empty channel entry behind either.
    EXPECT_EQ(bus->notifications.count(kGame), 0u);

    // Drops the two expected errors, so the final check covers only the removals that should stay
    // silent.
    log.Clear();
    Probe a = MakeProbe("A");
    Probe b = MakeProbe("B");
    NotifacitionManager::RemoveObserver(kUi, a.Listener()); // channel without entry
    NotifacitionManager::AddObserver(kUi, a.Listener());
    NotifacitionManager::RemoveObserver(kUi, b.Listener()); // not registered
    EXPECT_EQ(bus->ObserverCount(kUi), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BusTest, NothingWorksBeforeTheBusExistsButNothingCrashes)
{
    TestSupport::ResetFramework();
    Engine::LogCapture log;
    Probe a = MakeProbe("A");
    NotifacitionManager::AddObserver(kGame, a.Listener());
    NotifacitionManager::Post(kGame, "x");
    NotifacitionManager::RemoveObserver(kGame, a.Listener());
    EXPECT_TRUE(calls.empty());
    // Three bus calls but two messages: one of the calls returns without logging.
    EXPECT_EQ(log.Count("has not been created"), 2u);
}

// Holds the expected side of a comparison; name only labels a failure.
struct DelegateCase {
    const char* name;
    bool equal;
};

TEST_F(BusTest, DelegateIdentityIsMethodPlusTarget)
{
    struct Derived : Probe { };
    Probe p1, p2;
    Derived d;
    int keyA = 0, keyB = 0;
    // One callable serves all the cases, which shows that the key decides equality and the
    // callable does not.
    auto fn = [](NotifyEvent*) {};
    // Each pair joins the expectation with a comparison already worked out while the table is
    // built. No delegate here is ever invoked.
    const std::pair<DelegateCase, bool> cases[] = {
        { { "same method, same target", true },
            EventListenerDelegate(&p1, &Probe::OnMsg) == EventListenerDelegate(&p1, &Probe::OnMsg) },
        { { "same method, other target", false },
            EventListenerDelegate(&p1, &Probe::OnMsg) == EventListenerDelegate(&p2, &Probe::OnMsg) },
        { { "other method, same target", false },
            EventListenerDelegate(&p1, &Probe::OnMsg) == EventListenerDelegate(&p1, &Probe::Other) },
        { { "base method through derived", true },
            EventListenerDelegate(&d, &Probe::OnMsg) == EventListenerDelegate(static_cast<Probe*>(&d), &Probe::OnMsg) },
        { { "callables, same key", true },
            EventListenerDelegate::FromCallable(&keyA, fn) == EventListenerDelegate::FromCallable(&keyA, fn) },
        { { "callables, other key", false },
            EventListenerDelegate::FromCallable(&keyA, fn) == EventListenerDelegate::FromCallable(&keyB, fn) },
        { { "member vs callable with the target as key", false },
            EventListenerDelegate(&p1, &Probe::OnMsg) == EventListenerDelegate::FromCallable(&p1, fn) },
        { { "none vs none", true }, EventListenerDelegate() == EventListenerDelegate(nullptr) },
        { { "none vs member", false }, EventListenerDelegate() == EventListenerDelegate(&p1, &Probe::OnMsg) },
    };
    for (const auto& [c, result] : cases)
        EXPECT_EQ(result, c.equal) << c.name;
}

TEST_F(BusTest, CallableWithOwnerIsSilencedWhenTheOwnerGoes)
{
    auto* owner = GameObject::Create("Owner")->AddComponent<Listening>();
    // Only its address matters, as the identity of the callable.
    int calledKey = 0;
    int hits = 0;
    // The key identifies the callable, and the separate owner argument ties it to a lifetime. Once
    // the owner is destroyed, the next post skips the callable and drops its entry.
    NotifacitionManager::AddObserver(kGame,
        EventListenerDelegate::FromCallable(
            &calledKey, [&](NotifyEvent*) { ++hits; }, owner));
    NotifacitionManager::Post(kGame, "x");
    Engine::DestroyImmediate(owner->gameObject());
    NotifacitionManager::Post(kGame, "x");
    EXPECT_EQ(hits, 1);
    EXPECT_EQ(bus->ObserverCount(kGame), 0u);
}

// A copy of what an observer received. The defaults match a cleared event, so a case lists just
// the fields its overload sets.
struct Seen {
    std::string cmd;
    bool sender = false;
    bool gameObj = false;
    int i = 0;
    float f = 0;
    std::string s;
    bool operator==(const Seen&) const = default;
};

TEST_F(BusTest, EachPostOverloadSetsOnlyItsFields)
{
    Listening* self = GameObject::Create("Self")->AddComponent<Listening>();
    GameObject* node = GameObject::Create("Node");
    auto asset = std::make_shared<Engine::TextAsset>();
    // Not an engine type, so its address arrives as Sender, whereas a GameObject pointer in the
    // same position arrives as GameObj.
    struct Record {
        int id = 9;
    } record;
    Seen seen;
    Probe p = MakeProbe("p");
    p.onMsg = [&](NotifyEvent* e) {
        // Copied inside the reaction because the event is cleared once the post is over; the two
        // references are reduced to whether they are set.
        seen = { e->Cmd, !e->Sender.IsNull(), !e->GameObj.IsNull(), e->ParamsInt, e->ParamsFloat, e->ParamsString };
    };
    NotifacitionManager::AddObserver(kGame, p.Listener());

    // Fields left out of an expectation must stay at their defaults. The case with only 2.5f
    // spells out the 0 before it, so a value that ended up in ParamsInt would fail.
    const std::pair<std::function<void()>, Seen> cases[] = {
        { [&] { NotifacitionManager::Post(kGame, NotifySender(self)); }, { "", true, false } },
        { [&] { NotifacitionManager::Post(kGame, &record); }, { "", true, false } },
        { [&] { NotifacitionManager::Post(kGame, "cmd"); }, { "cmd", false, false } },
        { [&] { NotifacitionManager::Post(kGame, node); }, { "", false, true } }, // an engine object is GameObj
        { [&] { NotifacitionManager::Post(kGame, asset); }, { "", false, true } },
        { [&] { NotifacitionManager::Post(kGame, "cmd", node); }, { "cmd", false, true } },
        { [&] { NotifacitionManager::Post(kGame, "cmd", asset); }, { "cmd", false, true } },
        { [&] { NotifacitionManager::Post(kGame, self, "cmd"); }, { "cmd", true, false } },
        { [&] { NotifacitionManager::Post(kGame, self, "cmd", 4); }, { "cmd", true, false, 4 } },
        { [&] { NotifacitionManager::Post(kGame, self, "cmd", 2.5f); }, { "cmd", true, false, 0, 2.5f } },
        { [&] { NotifacitionManager::Post(kGame, self, "cmd", 4, 2.5f); }, { "cmd", true, false, 4, 2.5f } },
        { [&] { NotifacitionManager::Post(kGame, self, "cmd", 4, 2.5f, node); }, { "cmd", true, true, 4, 2.5f } },
        { [&] { NotifacitionManager::Post(kGame, self, "cmd", 4, 2.5f, "str"); },
            { "cmd", true, false, 4, 2.5f, "str" } },
    };
    int index = 0;
    for (const auto& [post, expected] : cases) {
        // Without this a post that reached nobody could pass on the previous result: the first two
        // cases expect equal values.
        seen = {};
        post();
        EXPECT_EQ(seen, expected) << "overload case " << index++;
    }
}

TEST_F(BusTest, SenderAndGameObjectReadBackByType)
{
    Listening* self = GameObject::Create("Self")->AddComponent<Listening>();
    GameObject* node = GameObject::Create("Node");
    auto asset = std::make_shared<Engine::TextAsset>();
    struct Record {
        int id = 9;
    } record;
    // Holds the pointer and not a copy of the record, so FromAny has to unwrap it to get back to
    // the same object.
    std::any payload = &record;

    NotifyEvent evt;
    evt.Type = kGame;
    EXPECT_EQ(evt.ToString(), "Msg_GameCmd [ null ] ");
    evt.Sender = self;
    EXPECT_EQ(evt.ToString(), "Msg_GameCmd [ Self (Listening) ] ");
    // As accepts a base class of the stored object, while an unrelated type gives null instead of
    // a wrong cast.
    EXPECT_EQ(evt.Sender.As<Engine::Behaviour>(), self);
    EXPECT_EQ(evt.Sender.As<Record>(), nullptr);
    evt.Sender = &record;
    EXPECT_EQ(evt.Sender.As<Record>(), &record);
    evt.Sender = NotifySender::FromAny(payload);
    ASSERT_NE(evt.Sender.As<Record>(), nullptr);
    EXPECT_EQ(evt.Sender.As<Record>()->id, 9);

    evt.GameObj = node;
    EXPECT_EQ(evt.GameObj.As<GameObject>(), node);
    EXPECT_EQ(evt.GameObj.As<Engine::TextAsset>(), nullptr);
    evt.GameObj = asset;
    EXPECT_EQ(evt.GameObj.As<Engine::TextAsset>(), asset.get());

    // Weak: a destroyed sender reads as null.
    evt.Sender = self;
    // Destroying the GameObject takes its component along, and the event's reference notices this
    // without being assigned again.
    Engine::DestroyImmediate(self->gameObject());
    EXPECT_TRUE(evt.Sender.IsNull());
}

} // namespace
} // namespace CoreTests
