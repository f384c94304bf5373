// Scene components on the bus: event line, triggers, sender agent, contact posters,
// and the callback lists they carry.
#include "framework/core/CallbackList.h"
#include "framework/core/ItemMsgCollider.h"
#include "framework/core/ItemMsgTrigger.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyMsgEventLine.h"
#include "framework/core/NotifyMsgSenderAgent.h"
#include "framework/core/NotifyMsgTrigger.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <any>
#include <string>
#include <utility>
#include <vector>

using namespace TernFramework::Core;
using Engine::GameObject;

namespace CoreTests {
namespace {

// Records every post on one channel.
struct Tap {
    // The fields are copied out during the callback, so a test can read them after Post has
    // returned without holding on to the event.
    struct Post {
        std::string cmd;
        Engine::Object* sender;
        // The sender wrapper as it arrived, next to the engine object taken from it above.
        NotifySender rawSender;
        int i;
        float f;
        Engine::Object* gameObj;
    };
    std::vector<Post> posts;
    void OnMsg(NotifyEvent* e)
    {
        posts.push_back({ e->Cmd, e->Sender.object(), e->Sender, e->ParamsInt, e->ParamsFloat, e->GameObj.object() });
    }
    // The delegate keeps a pointer to this Tap. The Tap must therefore stay in place for as long
    // as posts can reach the channel.
    void Listen(NotifyType type) { NotifacitionManager::AddObserver(type, EventListenerDelegate(this, &Tap::OnMsg)); }
};

class BusComponentTest : public FrameworkTest {
protected:
    // Asking for the bus here creates it before a test adds a component or posts. The result is
    // not needed, hence the cast to void.
    void SetUp() override
    {
        FrameworkTest::SetUp();
        (void)NotifacitionManager::getInstance();
    }
};

TEST_F(BusComponentTest, EventLineFiresNodesWhenProgressReachesThemOncePerRun)
{
    auto* object = GameObject::Create("Line");
    auto* line = object->AddComponent<NotifyMsgEventLine>();
    // With a duration of 2 s the node at 0.25 is due at 0.5 s, the 4th frame of 0.125 s, and the
    // one at 1.0 is due at 2 s, the 16th. The steps below stop one frame short of each and then
    // take that frame, so firing early fails as well as firing late.
    line->duration = 2;
    std::vector<std::string> fired;
    line->AddEventByPercent("quarter", 0.25f, [&] { fired.push_back("quarter@" + std::to_string(line->time)); });
    // The second kind of node: it is filled in by hand and posts on the bus, where the first calls
    // a function.
    NotifyMsgEventLineNode post;
    post.name = "end";
    post.progress = 1.0f;
    post.cmd = NotifyType::Msg_GameCmd;
    post.SubCmd = "LineEnd";
    post.sender = object;
    line->events.push_back(post);
    Tap tap;
    tap.Listen(NotifyType::Msg_GameCmd);

    const double dt = 0.125; // exact in binary, so the frame of each firing is exact
    StepFrames(3, dt);
    EXPECT_TRUE(fired.empty());
    Step(dt); // 0.5 s: a quarter of the line
    EXPECT_EQ(fired, std::vector<std::string> { "quarter@0.500000" });
    StepFrames(11, dt);
    // 15 frames make 1.875 s, still short of the end.
    EXPECT_TRUE(tap.posts.empty());
    Step(dt); // 2 s
    ASSERT_EQ(tap.posts.size(), 1u);
    EXPECT_EQ(tap.posts[0].cmd, "LineEnd");
    EXPECT_EQ(tap.posts[0].sender, object);
    // Reaching the end stops the line by itself: status goes to 0 while percent stays at 1.
    EXPECT_EQ(line->status, 0);
    EXPECT_FLOAT_EQ(line->percent, 1.0f);

    StepFrames(8, dt); // stopped: nothing more
    EXPECT_EQ(fired.size(), 1u);
    EXPECT_EQ(tap.posts.size(), 1u);

    // Play starts again from the beginning and re-arms the nodes, so four more frames bring the
    // second "quarter".
    line->Play();
    StepFrames(4, dt);
    EXPECT_EQ(fired.size(), 2u);
}

TEST_F(BusComponentTest, EventLineRunsOnGameTimeUnlessToldToIgnoreTheTimeScale)
{
    auto* scaled = GameObject::Create("Scaled")->AddComponent<NotifyMsgEventLine>();
    auto* unscaled = GameObject::Create("Unscaled")->AddComponent<NotifyMsgEventLine>();
    unscaled->ignoreTimeScale = true;
    int scaledHits = 0, unscaledHits = 0;
    scaled->AddEventByTime("half", 0.5f, [&] { ++scaledHits; });
    unscaled->AddEventByTime("half", 0.5f, [&] { ++unscaledHits; });
    auto* manual = GameObject::Create("Manual")->AddComponent<NotifyMsgEventLine>();
    manual->autoStart = false;
    int manualHits = 0;
    // A node at 0 is due as soon as the line runs, so a count of 0 shows that this line never
    // started.
    manual->AddEventByPercent("start", 0, [&] { ++manualHits; });

    // At scale 0 game time stands still, while 4 × 0.25 s of unscaled time passes. The unscaled
    // line crosses its node at 0.5 s once and the scaled one never gets there.
    Engine::Time::SetTimeScale(0);
    StepFrames(4, 0.25);
    EXPECT_EQ(scaledHits, 0);
    EXPECT_EQ(unscaledHits, 1);
    EXPECT_EQ(manualHits, 0);
    EXPECT_EQ(manual->status, 0);
}

TEST_F(BusComponentTest, SetActiveTriggerHidesAtStartAndAnswersOnlyItsName)
{
    auto* firework = GameObject::Create("FireWork");
    auto* trigger = firework->AddComponent<NotifyMsgTrigger_SetActive>();
    trigger->autoHide = true;
    int shows = 0;
    // The event is optional and starts out empty. It has to be created before a listener can be
    // added through it.
    trigger->showEvent.emplace();
    trigger->showEvent->AddListener([&] { ++shows; });
    // The first frame starts the component, which then hides its own object. The trigger must keep
    // listening while inactive, or the Show post below could not bring it back.
    Step();
    EXPECT_FALSE(firework->activeSelf());

    // The text of the post is compared with the name of the game object, so "Coins" changes
    // nothing here.
    NotifacitionManager::Post(NotifyType::Msg_AcitveCmd_Show, "Coins");
    EXPECT_FALSE(firework->activeSelf());
    EXPECT_EQ(shows, 0);
    NotifacitionManager::Post(NotifyType::Msg_AcitveCmd_Show, "FireWork");
    EXPECT_TRUE(firework->activeSelf());
    EXPECT_EQ(shows, 1);
    NotifacitionManager::Post(NotifyType::Msg_AcitveCmd_Hide, "Coins");
    EXPECT_TRUE(firework->activeSelf());
    NotifacitionManager::Post(NotifyType::Msg_AcitveCmd_Hide, "FireWork");
    EXPECT_FALSE(firework->activeSelf());

    // Destroy takes effect during the next Step. The trigger must then have left both channels,
    // since an observer left behind would point at a component that is gone.
    Engine::Destroy(firework);
    Step();
    EXPECT_EQ(NotifacitionManager::instance->ObserverCount(NotifyType::Msg_AcitveCmd_Show), 0u);
    EXPECT_EQ(NotifacitionManager::instance->ObserverCount(NotifyType::Msg_AcitveCmd_Hide), 0u);
}

TEST_F(BusComponentTest, TriggerInvokesEveryRecordWhoseKeyMatches)
{
    auto* trigger = GameObject::Create("Trigger")->AddComponent<NotifyMsgTrigger>();
    trigger->type = NotifyType::Msg_Camera;
    std::vector<std::string> log;
    trigger->startEvent.emplace();
    trigger->startEvent->AddListener([&] { log.push_back("start"); });
    // `tag` is captured by value because the parameter ends with this call. `log` is captured by
    // reference so that all the records write to the same list in the order they run.
    auto record = [&](std::string key, std::string tag) {
        NotifyMsgTriggerData data;
        data.key = std::move(key);
        data.callback.emplace();
        data.callback->AddListener([&log, tag] { log.push_back(tag); });
        return data;
    };
    trigger->eventArr.push_back(record("Shake", "first"));
    // A matching key without a callback. It must be passed over without ending the search, which
    // "third" further down proves.
    trigger->eventArr.push_back(NotifyMsgTriggerData { "Shake", std::nullopt });
    trigger->eventArr.push_back(record("Zoom", "zoom"));
    trigger->eventArr.push_back(record("Shake", "third"));

    NotifacitionManager::Post(NotifyType::Msg_Camera, "Shake");
    EXPECT_TRUE(log.empty()); // registers when it first becomes active
    Step();
    NotifacitionManager::Post(NotifyType::Msg_Camera, "Shake");
    // Keys compare exactly, so the lower-case post adds nothing to the list.
    NotifacitionManager::Post(NotifyType::Msg_Camera, "shake");
    EXPECT_EQ(log, (std::vector<std::string> { "start", "first", "third" }));
}

// One network state with the log line, the posted command and the panel state it should lead to.
struct AgentCase {
    Engine::NetworkReachability reachability;
    const char* logLine;
    const char* posted;
    bool panelStaysOpen;
};

TEST_F(BusComponentTest, SenderAgentChecksTheNetworkBeforePosting)
{
    // Either kind of connection posts the agent's own message and closes the panel. Without a
    // connection "ShowWuWang" is posted in its place and the panel stays open, so the player can
    // try again.
    const AgentCase cases[] = {
        { Engine::NetworkReachability::ReachableViaLocalAreaNetwork, "当前网络为Wifi", "Revive", false },
        { Engine::NetworkReachability::ReachableViaCarrierDataNetwork, "当前网络为移动网络", "Revive", false },
        { Engine::NetworkReachability::NotReachable, "当前网络不可用", "ShowWuWang", true },
    };
    for (const AgentCase& c : cases) {
        SCOPED_TRACE(c.logLine);
        runtime->app().reachability = c.reachability;
        auto* panel = GameObject::Create("Panel");
        // The button sits under the panel. What the agent hides is this parent, which is also
        // passed along as ParamsObj.
        auto* button = GameObject::Create("Button", panel->transform());
        auto* agent = button->AddComponent<NotifyMsgSenderAgent>();
        agent->type = NotifyType::Msg_GameCmd;
        agent->msg = "Revive";
        agent->ParamsInt = 2;
        agent->ParamsFloat = 0.5f;
        agent->ParamsObj = panel;
        Tap tap;
        tap.Listen(NotifyType::Msg_GameCmd);
        Engine::LogCapture log;

        agent->Post();

        EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, c.logLine));
        ASSERT_EQ(tap.posts.size(), 1u);
        EXPECT_EQ(tap.posts[0].cmd, c.posted);
        EXPECT_EQ(tap.posts[0].sender, agent);
        // The parameters and the sender go out unchanged in all three cases; the network state
        // affects only the command.
        EXPECT_EQ(tap.posts[0].i, 2);
        EXPECT_FLOAT_EQ(tap.posts[0].f, 0.5f);
        EXPECT_EQ(tap.posts[0].gameObj, panel);
        EXPECT_EQ(panel->activeSelf(), c.panelStaysOpen);
        // The Tap of this pass is about to go out of scope while the bus still points at it.
        // Clearing also keeps the next pass down to one recorded post.
        NotifacitionManager::instance->ClearObserver();
    }
}

// A plain struct and not an engine object, so the receiver has to ask the sender wrapper for it by
// type.
struct FakeCollision {
    int contacts = 3;
};

TEST_F(BusComponentTest, ColliderPosterSendsTheCollisionRecordOnceAndHides)
{
    auto* object = GameObject::Create("Door");
    auto* poster = object->AddComponent<ItemMsgCollider>();
    poster->type = NotifyType::Msg_GameCmd;
    poster->_cmd = "DoorHit";
    poster->isOnce = true;
    int contacts = 0;
    int posts = 0;
    // Tap stores the sender as an engine object, which cannot show the collision's content. This
    // reader asks for the type and leaves `contacts` at 0 if the sender holds something else.
    struct Reader {
        int* contacts;
        int* posts;
        void OnMsg(NotifyEvent* e)
        {
            ++*posts;
            if (auto* c = e->Sender.As<FakeCollision>())
                *contacts = c->contacts;
        }
    } reader { &contacts, &posts };
    NotifacitionManager::AddObserver(NotifyType::Msg_GameCmd, EventListenerDelegate(&reader, &Reader::OnMsg));
    FakeCollision collision;

    // Sent twice on purpose: with isOnce set, the second hit is swallowed and the count stays at
    // 1.
    object->SendMessage("OnCollisionEnter", std::any(&collision));
    object->SendMessage("OnCollisionEnter", std::any(&collision));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(contacts, 3);
    EXPECT_TRUE(poster->isHit);
    EXPECT_TRUE(object->activeSelf());

    // isHit is still true from the first hit. With isOnce off it no longer blocks, so the next
    // collision is posted.
    poster->isOnce = false;
    poster->isHideAfterTrigger = true;
    // Here the collision travels by value, where the earlier messages carried a pointer. The
    // poster has to accept both forms.
    object->SendMessage("OnCollisionEnter", std::any(collision));
    EXPECT_EQ(posts, 2);
    EXPECT_FALSE(object->activeSelf());
}

// Stands in for the physics collider's answer to "SetColliderEnabled".
class FakeCollider : public Engine::Behaviour {
public:
    bool enabledCollider = true;
    FakeCollider()
    {
        // any_cast throws when the payload is not exactly a bool, so a poster sending another type
        // would not pass unnoticed.
        OnMessage("SetColliderEnabled", [this](const std::any& v) { enabledCollider = std::any_cast<bool>(v); });
    }
};

TEST_F(BusComponentTest, TriggerPosterSendsItselfAndSwitchesItsColliderOff)
{
    auto* object = GameObject::Create("Gate");
    auto* collider = object->AddComponent<FakeCollider>();
    auto* poster = object->AddComponent<ItemMsgTrigger>();
    poster->type = NotifyType::Msg_GameCmd;
    poster->_cmd = "Enter";
    poster->isOnce = true;
    Tap tap;
    tap.Listen(NotifyType::Msg_GameCmd);

    // The payload is empty because this poster names itself as the sender and needs nothing from
    // the message.
    object->SendMessage("OnTriggerEnter", std::any());

    ASSERT_EQ(tap.posts.size(), 1u);
    EXPECT_EQ(tap.posts[0].cmd, "Enter");
    EXPECT_EQ(tap.posts[0].sender, poster);
    // For this poster isOnce means switching the collider off, which stops further contacts at
    // their source.
    EXPECT_FALSE(collider->enabledCollider);
    EXPECT_TRUE(object->activeSelf());

    poster->isHideAfterTrigger = true;
    // The message goes straight to the object and does not pass through the collider, so it still
    // arrives after the switch-off and the object is hidden.
    object->SendMessage("OnTriggerEnter", std::any());
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(BusComponentTest, CallbackListSkipsListenersOfDestroyedOwners)
{
    auto* owner = GameObject::Create("Owner")->AddComponent<FakeCollider>();
    CallbackList list;
    std::vector<std::string> log;
    bool added = false;
    list.AddListener([&] { log.push_back("free"); });
    // The owner is given only so that the list can tell whether this listener is still alive.
    list.AddListener(owner, [&] { log.push_back("owned"); });
    list.AddListener([&] {
        log.push_back("adder");
        // exchange returns the old value, so the first call adds "late" and later calls do not.
        // Adding during Invoke must not disturb the running pass, so "late" is first heard in the
        // second one.
        if (!std::exchange(added, true))
            list.AddListener([&] { log.push_back("late"); });
    });
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string> { "free", "owned", "adder" }));

    Engine::DestroyImmediate(owner->gameObject());
    log.clear();
    list.Invoke();
    EXPECT_EQ(log, (std::vector<std::string> { "free", "adder", "late" }));
    // Four listeners had been added by now. The one whose owner was destroyed has been removed and
    // not merely skipped, which leaves 3.
    EXPECT_EQ(list.Count(), 3u);
}

} // namespace
} // namespace CoreTests
