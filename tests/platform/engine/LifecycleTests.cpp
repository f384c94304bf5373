// Lifecycle order, activation, deferred destruction and weak references.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "tests/support/EngineTest.h"

#include <string>
#include <vector>

using namespace Engine;

namespace {
// Writes each hook call into g_events as "id.Hook" and compares the list with the expected order
// while objects are created, activated, disabled and destroyed. Step runs one frame; Destroy takes
// effect only at the end of a frame, so tests step after it and use a Ref to see the object go.
// Further tests cover throwing updates, messages, lookups and the timeline director.
std::vector<std::string> g_events;

class Recorder : public Behaviour {
public:
    // Changing it after AddComponent affects later hooks only; Awake and OnEnable have already
    // been recorded under "r".
    std::string id = "r";
    void Awake() override { g_events.push_back(id + ".Awake"); }
    void OnEnable() override { g_events.push_back(id + ".OnEnable"); }
    void Start() override { g_events.push_back(id + ".Start"); }
    void Update() override { g_events.push_back(id + ".Update"); }
    void LateUpdate() override { g_events.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_events.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_events.push_back(id + ".OnDestroy"); }
};

class LifecycleTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        // The list is global and outlives a test, so entries of the previous one would break the
        // exact comparisons.
        g_events.clear();
    }
};
} // namespace

TEST_F(LifecycleTest, OrderFromCreationToDestruction)
{
    auto* go = GameObject::Create("A");
    go->AddComponent<Recorder>();
    // Both hooks run inside AddComponent, while Start waits for the first frame.
    EXPECT_EQ(g_events, (std::vector<std::string> { "r.Awake", "r.OnEnable" }));
    Step();
    EXPECT_EQ(g_events, (std::vector<std::string> { "r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate" }));
    g_events.clear();
    Ref<GameObject> ref(go);
    Destroy(go);
    EXPECT_TRUE(ref); // deferred to the end of the frame
    Step(); // it still updates in this frame
    EXPECT_EQ(g_events, (std::vector<std::string> { "r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy" }));
    EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivation)
{
    auto* parent = GameObject::Create("Parent");
    parent->SetActive(false);
    auto* child = GameObject::Create("Child", parent->transform());
    child->AddComponent<Recorder>();
    Step();
    // The child is active itself, but its parent is not, so not even Awake has run.
    EXPECT_TRUE(g_events.empty());
    parent->SetActive(true);
    // Activation calls the held-back hooks at once, before SetActive returns.
    EXPECT_EQ(g_events, (std::vector<std::string> { "r.Awake", "r.OnEnable" }));
    Step();
    EXPECT_EQ(g_events.back(), "r.LateUpdate");
    g_events.clear();
    parent->SetActive(false);
    EXPECT_EQ(g_events, (std::vector<std::string> { "r.OnDisable" }));
    // Switching the parent off leaves the child's own flag alone; only the state derived from its
    // ancestors changes.
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    Step();
    // Still just the OnDisable: the inactive object got no update in this step.
    EXPECT_EQ(g_events.size(), 1u);
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateButKeepsAwake)
{
    auto* go = GameObject::Create("A");
    auto* r = go->AddComponent<Recorder>();
    r->SetEnabled(false);
    Step();
    // The behaviour was disabled before its first frame, so neither Start nor Update appears.
    EXPECT_EQ(g_events, (std::vector<std::string> { "r.Awake", "r.OnEnable", "r.OnDisable" }));
    r->SetEnabled(true);
    Step();
    EXPECT_EQ(g_events.back(), "r.LateUpdate");
}

TEST_F(LifecycleTest, DestroyTakesChildrenAndComponentAlone)
{
    auto* parent = GameObject::Create("Parent");
    auto* child = GameObject::Create("Child", parent->transform());
    auto* comp = child->AddComponent<Recorder>();
    Ref<Recorder> compRef(comp);
    Ref<GameObject> childRef(child);

    Destroy(comp);
    Step();
    EXPECT_FALSE(compRef);
    EXPECT_TRUE(childRef);
    // Removing a component leaves its object alive, but lookups must no longer find it.
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr);

    Destroy(parent);
    Destroy(parent); // twice is harmless
    Step();
    EXPECT_FALSE(childRef);
}

TEST_F(LifecycleTest, DestroyDuringUpdateOfAnotherBehaviourIsSafe)
{
    class Killer : public Behaviour {
    public:
        // Killer runs again in the second step, when the victim is already gone; a raw pointer
        // would dangle there.
        Ref<GameObject> victim;
        void Update() override { Destroy(victim.Get()); }
    };
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    b->AddComponent<Recorder>()->id = "b";
    a->AddComponent<Killer>()->victim = b;
    Step();
    Step();
    EXPECT_EQ(GameObject::Find("B"), nullptr);
    // b updated in the frame it was destroyed (destruction is deferred), then never again.
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), "b.Update"), 1);
}

TEST_F(LifecycleTest, ExceptionInUpdateIsLoggedAndOthersStillRun)
{
    class Thrower : public Behaviour {
    public:
        void Update() override { throw std::runtime_error("boom"); }
    };
    LogCapture log;
    GameObject::Create("T")->AddComponent<Thrower>();
    GameObject::Create("R")->AddComponent<Recorder>();
    Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
    // The throw in one object's Update must not stop the frame from reaching the recorder's
    // LateUpdate.
    EXPECT_EQ(g_events.back(), "r.LateUpdate");
}

TEST_F(LifecycleTest, SendMessageReachesHandlersAndReportsMissingReceiver)
{
    class Listener : public Behaviour {
    public:
        int got = 0;
        Listener()
        {
            // any_cast throws if the payload is not exactly an int, so sender and handler must
            // agree on the type.
            OnMessage("Hit", [this](const std::any& v) { got += std::any_cast<int>(v); });
        }
    };
    LogCapture log;
    auto* go = GameObject::Create("L");
    auto* l = go->AddComponent<Listener>();
    go->SendMessage("Hit", 3);
    EXPECT_EQ(l->got, 3);
    // With this option a message without a handler stays silent; the same call with the default
    // option logs an error.
    go->SendMessage("Nobody", {}, SendMessageOptions::DontRequireReceiver);
    EXPECT_FALSE(log.Contains("Nobody"));
    go->SendMessage("Nobody");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Nobody"));
}

TEST_F(LifecycleTest, NamesTagsLayersAndChildLookup)
{
    auto* root = GameObject::Create("Root");
    auto* a = GameObject::Create("A", root->transform());
    auto* b = GameObject::Create("B", a->transform());
    b->SetTag("OptionSelect");
    b->SetLayer(13);
    // A path goes down one direct child per part. A bare name is not searched for deeper, so "B"
    // is not found from the root.
    EXPECT_EQ(root->transform()->Find("A/B"), b->transform());
    EXPECT_EQ(root->transform()->Find("B"), nullptr);
    EXPECT_TRUE(b->CompareTag("OptionSelect"));
    EXPECT_EQ(b->layer(), 13);
    LogCapture log;
    // An out-of-range layer is reported and dropped, so the earlier 13 stays.
    b->SetLayer(40);
    EXPECT_EQ(b->layer(), 13);
    EXPECT_TRUE(log.Contains("layer 40"));
    b->AddComponent<Recorder>();
    EXPECT_NE(root->GetComponentInChildren<Recorder>(), nullptr);
    // Switching off a also hides b, which is still active itself, from the search; passing true
    // includes inactive objects.
    a->SetActive(false);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(b->GetComponentInParent<Transform>(), b->transform());
}

#include "platform/engine/PlayableDirector.h"

TEST_F(LifecycleTest, TimelinePlaysToItsEndAndReportsEachChange)
{
    auto* go = GameObject::Create("Timeline");
    std::vector<std::string> seen;
    auto* director = go->AddComponent<PlayableDirector>();
    director->duration = 0.5;
    director->AddStopped([&](PlayableDirector& d) { seen.push_back("stopped@" + std::to_string(d.time())); });
    // play on awake already ran inside AddComponent
    EXPECT_EQ(director->state(), PlayState::Playing);
    // Added once playback has begun, so the first start is not recorded and the expected list
    // opens with "paused".
    director->AddPlayed([&](PlayableDirector&) { seen.push_back("played"); });
    director->AddPaused([&](PlayableDirector&) { seen.push_back("paused"); });
    Step(0.1);
    director->Pause();
    Step(0.1);
    EXPECT_NEAR(director->time(), 0.1, 1e-6);
    director->Play();
    // 0.1 s had played before the pause and the paused step added nothing, so 0.4 s remain. Ten
    // steps of 0.1 s run past that, yet the stop must report exactly the duration, 0.5.
    StepFrames(10, 0.1);
    EXPECT_EQ(director->state(), PlayState::Stopped);
    EXPECT_EQ(seen, (std::vector<std::string> { "paused", "played", "stopped@0.500000" }));

    // A listener whose owner is gone is skipped.
    auto* owner = GameObject::Create("Owner");
    int calls = 0;
    // Passing an owner ties the listener's life to that object.
    director->AddPlayed([&](PlayableDirector&) { ++calls; }, owner);
    Destroy(owner);
    // Destruction is deferred, so without this step the owner would still exist when Play notifies
    // its listeners.
    Step();
    director->Play();
    EXPECT_EQ(calls, 0);
}
