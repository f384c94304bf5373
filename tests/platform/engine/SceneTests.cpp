// Scene loads: replacing and additive, synchronous and asynchronous, and the
// keep-alive scene.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "tests/support/EngineTest.h"

using namespace Engine;

namespace {
// The three scenes each build one root object with a name of its own, so a test can tell from
// GameObject::Find which scenes are loaded.
class SceneTest : public TestSupport::EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        auto& s = runtime->scenes();
        // The order of registration sets the index: Launcher is 0, Game 1 and Overlay 2. Tests
        // load and compare by these numbers, so a new scene belongs at the end.
        s.Register("Launcher", [](Scene&) { GameObject::Create("LauncherRoot"); });
        s.Register("Game", [](Scene&) { GameObject::Create("GameRoot"); });
        s.Register("Overlay", [](Scene&) { GameObject::Create("OverlayRoot"); });
    }
    SceneManager& scenes() { return runtime->scenes(); }
};
} // namespace

TEST_F(SceneTest, SynchronousLoadTakesEffectAtTheEndOfTheFrame)
{
    // LoadSceneNow builds the scene inside the call, which gives a test its starting scene without
    // running a frame.
    scenes().LoadSceneNow("Launcher");
    ASSERT_NE(GameObject::Find("LauncherRoot"), nullptr);
    scenes().LoadScene("Game");
    // LoadScene has only noted the request so far; code later in the same frame can still use the
    // old objects.
    EXPECT_NE(GameObject::Find("LauncherRoot"), nullptr);
    Step();
    EXPECT_EQ(GameObject::Find("LauncherRoot"), nullptr);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Game");
    EXPECT_EQ(scenes().GetActiveScene()->buildIndex(), 1);
}

TEST_F(SceneTest, ByIndexAndAdditive)
{
    scenes().LoadScene(1);
    Step();
    scenes().LoadScene("Overlay", LoadSceneMode::Additive);
    Step();
    // Game and Overlay make two, so the keep-alive scene is not part of the count.
    EXPECT_EQ(scenes().sceneCount(), 2u);
    EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    EXPECT_NE(GameObject::Find("OverlayRoot"), nullptr);
    EXPECT_EQ(scenes().GetActiveScene()->name(), "Game");
}

TEST_F(SceneTest, AsyncLoadCompletesInALaterFrameWithCallback)
{
    int calls = 0;
    auto op = scenes().LoadSceneAsync("Game");
    ASSERT_TRUE(op);
    op->OnCompleted([&](AsyncOperation& o) {
        ++calls;
        EXPECT_TRUE(o.isDone());
        // The callback comes after the scene has been built, so it may look up the new objects.
        EXPECT_NE(GameObject::Find("GameRoot"), nullptr);
    });
    EXPECT_FALSE(op->isDone());
    Step(); // requested between frames: completes at the start of this frame
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(calls, 1);
    // One more frame shows that the callback is not called again.
    Step();
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneTest, AsyncLoadRequestedInsideAFrameWaitsForTheNext)
{
    std::shared_ptr<AsyncOperation> op;
    struct Loader : Behaviour {
        // A local struct cannot use the variables of the function around it, so the test hands in
        // a pointer to its own op.
        std::shared_ptr<AsyncOperation>* op;
        void Update() override
        {
            // Asks once: in later frames op is already set. The load is additive, so the object
            // making the request stays in place.
            if (!*op)
                *op = Runtime::Current()->scenes().LoadSceneAsync("Overlay", LoadSceneMode::Additive);
        }
    };
    GameObject::Create("L")->AddComponent<Loader>()->op = &op;
    Step();
    ASSERT_TRUE(op);
    // The request was made during Update of the frame that has just ended, and that frame must not
    // complete it.
    EXPECT_FALSE(op->isDone());
    Step();
    EXPECT_TRUE(op->isDone());
}

TEST_F(SceneTest, KeepAliveObjectsSurviveReplacingLoads)
{
    scenes().LoadSceneNow("Launcher");
    auto* root = GameObject::Create("Framework");
    auto* child = GameObject::Create("Manager", root->transform());
    DontDestroyOnLoad(child); // moves its root
    // A Ref turns false when its object is destroyed. A plain pointer would dangle after the load
    // and could not be tested.
    Ref<GameObject> launcherRoot(GameObject::Find("LauncherRoot"));
    scenes().LoadScene("Game");
    Step();
    EXPECT_FALSE(launcherRoot);
    EXPECT_NE(GameObject::Find("Framework"), nullptr);
    EXPECT_EQ(root->scene(), &scenes().keepAlive());
}

TEST_F(SceneTest, UnloadedCallbackAndDestroyCallsRun)
{
    struct Watcher : Behaviour {
        int* destroyed;
        void OnDestroy() override { ++*destroyed; }
    };
    int destroyed = 0;
    std::vector<std::string> unloaded;
    scenes().AddSceneUnloaded([&](Scene& s) { unloaded.push_back(s.name()); });
    scenes().LoadSceneNow("Launcher");
    GameObject::Find("LauncherRoot")->AddComponent<Watcher>()->destroyed = &destroyed;
    scenes().LoadScene("Game");
    Step();
    // Two loads are made but one unload is reported: loading Launcher replaces nothing that is
    // announced, loading Game replaces Launcher.
    EXPECT_EQ(unloaded, (std::vector<std::string> { "Launcher" }));
    EXPECT_EQ(destroyed, 1);
}

TEST_F(SceneTest, UnknownScenesAreLoggedAndIgnored)
{
    LogCapture log;
    scenes().LoadScene("Nope");
    // An unknown index gives a null operation, so callers must test the result before they attach
    // a callback.
    EXPECT_EQ(scenes().LoadSceneAsync(42), nullptr);
    Step();
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_TRUE(log.Contains("42"));
}

TEST_F(SceneTest, ComponentsBuiltBySceneAwakeAfterTheirFieldsAreSet)
{
    struct Configured : Behaviour {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    Configured* made = nullptr;
    scenes().Register("Configured", [&](Scene&) {
        auto* go = GameObject::Create("C");
        made = go->AddComponent<Configured>();
        // Set after AddComponent has returned, so Awake is held back until the builder is done.
        // seenInAwake would be 0 if it ran inside AddComponent and -1 if it never ran.
        made->value = 7;
    });
    scenes().LoadSceneNow("Configured");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->seenInAwake, 7);
}
