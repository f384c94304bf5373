// The root: kit order and tick, manager reuse, loggers, singletons, launcher, screen sleep.
#include "framework/core/FrameworkLauncher.h"
#include "framework/core/FrameworkMain.h"
#include "framework/core/ManagerHelper.h"
#include "framework/core/NotifacitionManager.h"
#include "framework/core/Singleton.h"
#include "framework/core/TaskLogic.h"
#include "framework/core/TernDebug.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "tests/framework/core/FrameworkFixture.h"

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

using namespace TernFramework::Core;
using Engine::GameObject;
using Engine::LogLevel;

namespace Fakes {
// Named like the real manager, so the created object is called "UIManager".
class UIManager : public Engine::Behaviour {
public:
    // Tells instances apart: a test puts 7 into the one it placed, while a newly created one has
    // 0.
    int setting = 0;
};
} // namespace Fakes

namespace CoreTests {
namespace {

class RecordingAction final : public IAction {
public:
    // The list is shared with the kit hooks of the test, so "tasks" lands at its true place among
    // the kit names. It is held by reference and must outlive the last Update.
    explicit RecordingAction(std::vector<std::string>& log)
        : log_(log)
    {
    }
    void Update() override { log_.push_back("tasks"); }
    void Init() override { }
    void Destory() override { }

private:
    std::vector<std::string>& log_;
};

using RootTest = FrameworkTest;

TEST_F(RootTest, BuildsSevenKitsInOrderEachBeforeTheNextExists)
{
    std::vector<std::string> inits;
    // The size of kitArr is read while the kit is being initialised. "ui@0" and then "data@1" show
    // that a kit joins the array only after its own Init, and that the next one is made after
    // that.
    UIKit::init
        = [&](UIKit&, GameObject&) { inits.push_back("ui@" + std::to_string(FrameworkMain::instance->kitArr.size())); };
    DataKit::init = [&](DataKit&, GameObject&) {
        inits.push_back("data@" + std::to_string(FrameworkMain::instance->kitArr.size()));
    };
    AudioKit::init = [&](AudioKit&, GameObject&) { inits.push_back("audio"); };
    PoolKit::init = [&](PoolKit&, GameObject&) {
        // The bus and the task logic come later.
        inits.push_back(std::string("pools bus=") + (NotifacitionManager::instance ? "1" : "0")
            + " tasks=" + (TaskLogic::Instance ? "1" : "0"));
    };
    // Both flags are 1 here and 0 in the pool hook, so the bus and the task logic came into being
    // between these two kits.
    ResourceKit::init = [&](ResourceKit&, GameObject& root) {
        inits.push_back(std::string("resources bus=") + (NotifacitionManager::instance ? "1" : "0")
            + " tasks=" + (TaskLogic::Instance ? "1" : "0") + " root=" + root.name());
    };

    FrameworkMain* root = CreateRoot();

    EXPECT_EQ(FrameworkMain::instance, root);
    EXPECT_EQ(inits,
        (std::vector<std::string> {
            "ui@0", "data@1", "audio", "pools bus=0 tasks=0", "resources bus=1 tasks=1 root=Framework" }));
    // The event and task kits record nothing in `inits`, so their places are checked by type.
    const std::vector<const std::type_info*> expected { &typeid(UIKit), &typeid(DataKit), &typeid(AudioKit),
        &typeid(PoolKit), &typeid(EventKit), &typeid(TaskKit), &typeid(ResourceKit) };
    ASSERT_EQ(root->kitArr.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // typeid looks at the real class of the kit when given a reference to a polymorphic
        // object; applied to the pointer it would name just the pointer type.
        const FrameworKit& kit = *root->kitArr[i];
        EXPECT_EQ(typeid(kit), *expected[i]) << "kit " << i;
    }
    // The root also keeps the task kit in a member of its own. It must be the very object at index
    // 5 and not a second one.
    EXPECT_EQ(root->kitArr[5], root->taskKit.get());
    EXPECT_EQ(TaskLogic::Instance, root->taskKit->timerTask);
    // The root's default task_tick reaches the task logic as its delay; the next test sets another
    // value.
    EXPECT_FLOAT_EQ(TaskLogic::Instance->checkDelay, 0.15f);
    EXPECT_EQ(NotifacitionManager::instance->eventPool.MaxCount, 100);
}

TEST_F(RootTest, TicksKitsInOrderWithUnscaledTimeEvenAtTimeScaleZero)
{
    std::vector<std::string> ticks;
    std::vector<float> deltas;
    // Only this hook keeps the delta, which is enough to show which clock the pass uses.
    UIKit::update = [&](UIKit&, float dt) {
        ticks.push_back("ui");
        deltas.push_back(dt);
    };
    DataKit::update = [&](DataKit&, float) { ticks.push_back("data"); };
    AudioKit::update = [&](AudioKit&, float) { ticks.push_back("audio"); };
    PoolKit::update = [&](PoolKit&, float) { ticks.push_back("pools"); };
    ResourceKit::update = [&](ResourceKit&, float) { ticks.push_back("resources"); };
    // The value is set before Awake, when the root builds its kits and hands the delay on.
    // Changing it after CreateRoot would be too late for the check below.
    CreateRoot([](FrameworkMain& root) { root.task_tick = 0.4f; });
    EXPECT_FLOAT_EQ(TaskLogic::Instance->checkDelay, 0.4f);
    // The task kit has no hook in this test, so an action inside the task logic marks its turn,
    // between "pools" and "resources".
    TaskLogic::Instance->AddAction(std::make_shared<RecordingAction>(ticks));

    Engine::Time::SetTimeScale(0);
    // At time scale 0 a scaled delta would be 0; the expected 0.25 can only be unscaled time.
    Step(0.25);

    EXPECT_EQ(ticks, (std::vector<std::string> { "ui", "data", "audio", "pools", "tasks", "resources" }));
    EXPECT_EQ(deltas, std::vector<float> { 0.25f });
}

TEST_F(RootTest, AKitThatThrowsEndsThatFramesPassOnly)
{
    std::vector<std::string> ticks;
    // Captured by reference, so the same hook can fail in the first frame and work in the second.
    bool fail = true;
    UIKit::update = [&](UIKit&, float) { ticks.push_back("ui"); };
    DataKit::update = [&](DataKit&, float) {
        ticks.push_back("data");
        if (fail)
            throw std::runtime_error("data kit failed");
    };
    ResourceKit::update = [&](ResourceKit&, float) { ticks.push_back("resources"); };
    CreateRoot();
    Engine::LogCapture log;

    // The exception must not leave Step. It ends up in the log, and "resources" is missing because
    // the kits after the failing one get no turn in this frame.
    Step();
    EXPECT_EQ(ticks, (std::vector<std::string> { "ui", "data" }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "data kit failed"));

    fail = false;
    ticks.clear();
    // The second frame runs through to the last kit, so a failure does not switch the failing kit
    // or its successors off.
    Step();
    EXPECT_EQ(ticks, (std::vector<std::string> { "ui", "data", "resources" }));
}

TEST_F(RootTest, ManagerPlacedUnderTheRootIsReusedNotDuplicated)
{
    Fakes::UIManager* found = nullptr;
    // The lookup runs inside the UI kit's Init, so the manager has to be in the hierarchy before
    // the root wakes. The configure step below takes care of that.
    UIKit::init = [&](UIKit&, GameObject& root) { found = ManagerHelper::AcitveManager<Fakes::UIManager>(&root); };
    Fakes::UIManager* placed = nullptr;
    FrameworkMain* root = CreateRoot([&](FrameworkMain& main) {
        // Two levels down and under another name, so the search has to go by type through the
        // whole subtree and not by name among the direct children.
        auto* holder = GameObject::Create("Managers", main.transform());
        auto* child = GameObject::Create("MyUI", holder->transform());
        placed = child->AddComponent<Fakes::UIManager>();
        placed->setting = 7;
        child->SetActive(false); // still found: a disabled manager must not get a twin
    });

    EXPECT_EQ(found, placed);
    EXPECT_EQ(found->setting, 7);
    // `true` includes inactive objects; without it the disabled manager would not be counted.
    EXPECT_EQ(root->gameObject()->GetComponentsInChildren<Fakes::UIManager>(true).size(), 1u);
    // "Managers" is still the only child, so no extra manager object was added next to it.
    EXPECT_EQ(root->gameObject()->childCount(), 1u);
}

TEST_F(RootTest, MissingManagerIsCreatedAsANamedChildOfTheRoot)
{
    auto* parent = GameObject::Create("Framework");
    // The parent is an ordinary game object: the helper needs no framework root to work.
    auto* made = ManagerHelper::AcitveManager<Fakes::UIManager>(parent);

    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->gameObject()->name(), "UIManager");
    EXPECT_EQ(made->transform()->parent(), parent->transform());
    EXPECT_EQ(made->setting, 0);
    // Asking again finds the manager just made, while CreateManager makes another without looking.
    // Hence two children at the end.
    EXPECT_EQ(ManagerHelper::AcitveManager<Fakes::UIManager>(parent), made);
    EXPECT_NE(ManagerHelper::CreateManager<Fakes::UIManager>(parent), made);
    EXPECT_EQ(parent->childCount(), 2u);
}

// One logger call and the line it should produce. `write` is a plain function pointer, which the
// lambdas in the table fit because they capture nothing. When `written` is false, `level` and
// `text` are not compared.
struct LogCase {
    bool isDev;
    void (*write)(const std::string&);
    bool written;
    LogLevel level;
    const char* text;
};

TEST_F(RootTest, LoggersWriteTheirLevelsAndColours)
{
    // A release build drops Info and writes the other two levels in white. The level sent to the
    // log stays the same in both modes; only the colour and the filtering differ.
    const LogCase cases[] = {
        { true, [](const std::string& m) { TernDebug::Info(m); }, true, LogLevel::Info,
            "<color=#00ff00>[Info] : x</color>" },
        { true, [](const std::string& m) { TernDebug::Warnning(m); }, true, LogLevel::Warning,
            "<color=#ffff00>[Warning] : x</color>" },
        { true, [](const std::string& m) { TernDebug::Error(m); }, true, LogLevel::Error,
            "<color=#00ff00>[Error] : x</color>" },
        { false, [](const std::string& m) { TernDebug::Info(m); }, false, LogLevel::Info, "" },
        { false, [](const std::string& m) { TernDebug::Warnning(m); }, true, LogLevel::Warning,
            "<color=#ffffff>[Warning] : x</color>" },
        { false, [](const std::string& m) { TernDebug::Error(m); }, true, LogLevel::Error,
            "<color=#ffffff>[Error] : x</color>" },
    };
    for (const LogCase& c : cases) {
        // The choice of logger follows from the root's isDev, so each row needs a fresh start and
        // a new root. The capture begins after that, which keeps start-up messages out of the line
        // count.
        TernFramework::Core::ResetFrameworkStatics();
        Boot();
        CreateRoot([&](FrameworkMain& root) { root.isDev = c.isDev; });
        Engine::LogCapture log;
        c.write("x");
        SCOPED_TRACE(std::string(c.isDev ? "dev " : "release ") + c.text);
        if (!c.written) {
            EXPECT_EQ(log.Lines().size(), 0u);
            continue;
        }
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, c.level);
        EXPECT_EQ(log.Lines()[0].text, c.text);
    }
}

TEST_F(RootTest, LogFormatTakesColourFlagAndTextForm)
{
    EXPECT_EQ(TernDebug::Format("Error", "x", "#ffffff"), "<color=#ffffff>[Error] : x</color>");
    Engine::LogCapture log;
    // A number is turned into text before it is formatted.
    TernDebug::Info(42); // no root yet: the development logger
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, "<color=#00ff00>[Info] : 42</color>");
}

// The base takes the class itself as its argument, so this type has an instance slot separate from
// those of other singletons.
struct Counter : Singleton<Counter> {
    int value = 0;
};

TEST_F(RootTest, SingletonIsMadeOnceAndResetForTests)
{
    EXPECT_EQ(Counter::I, nullptr);
    Counter::Create();
    ASSERT_NE(Counter::I, nullptr);
    Counter& first = Counter::GetInstance();
    first.value = 3;
    EXPECT_EQ(&Counter::GetInstance(), &first);
    EXPECT_EQ(Counter::I.get(), &first);
    // This destroys the object, so `first` must not be used from here on. The next GetInstance
    // makes a new one, which shows as 0 where the old value was 3.
    ResetFrameworkStatics();
    EXPECT_EQ(Counter::I, nullptr);
    EXPECT_EQ(Counter::GetInstance().value, 0);
}

class LauncherTest : public FrameworkTest {
protected:
    void SetUp() override
    {
        FrameworkTest::SetUp();
        // The builder runs when the scene loads and not when it is registered. It reads
        // launchScene and launchUI through `this`, so a test has to set them before LoadSceneNow.
        runtime->scenes().Register("Launcher", [this](Engine::Scene&) {
            CreateRoot();
            auto* launcher = GameObject::Create("Launcher")->AddComponent<FrameworkLauncher>();
            launcher->LauncheScene = launchScene;
            launcher->LauncheUI = launchUI;
            launcher->FrameRate = 30;
        });
        // The marker object exists only if this scene was really built, so a test need not rely on
        // the scene name alone.
        runtime->scenes().Register("Game", [](Engine::Scene&) { GameObject::Create("GameMarker"); });
    }
    std::string launchScene;
    std::string launchUI;
};

TEST_F(LauncherTest, WithoutStartScreenLoadsTheLaunchScene)
{
    launchScene = "Game";
    std::vector<std::string> opened;
    FrameworkLauncher::openUI = [&](const std::string& name) { opened.push_back(name); };
    runtime->scenes().LoadSceneNow("Launcher");
    // The frame rate is in force as soon as the scene is loaded, while the launch itself needs the
    // frames that follow.
    EXPECT_EQ(Engine::Application::targetFrameRate(), 30);

    StepFrames(2);

    EXPECT_TRUE(opened.empty());
    ASSERT_NE(runtime->scenes().GetActiveScene(), nullptr);
    EXPECT_EQ(runtime->scenes().GetActiveScene()->name(), "Game");
    EXPECT_NE(GameObject::Find("GameMarker"), nullptr);
    // The launcher belonged to the replaced scene and is gone with it, unlike the root checked
    // below.
    EXPECT_EQ(GameObject::Find("Launcher"), nullptr);
    ASSERT_NE(FrameworkMain::instance, nullptr); // the root survives the load
    EXPECT_NE(GameObject::Find("Framework"), nullptr);
}

TEST_F(LauncherTest, WithStartScreenOpensItAndLoadsNoScene)
{
    // Both targets are set, so the test shows which one wins: the start screen is opened and the
    // scene is left alone.
    launchScene = "Game";
    launchUI = "UIHome";
    std::vector<std::string> opened;
    FrameworkLauncher::openUI = [&](const std::string& name) { opened.push_back(name); };
    runtime->scenes().LoadSceneNow("Launcher");

    StepFrames(2);

    EXPECT_EQ(opened, std::vector<std::string> { "UIHome" });
    EXPECT_EQ(runtime->scenes().GetActiveScene()->name(), "Launcher");
    EXPECT_EQ(GameObject::Find("GameMarker"), nullptr);
}

TEST_F(LauncherTest, StartScreenWithoutUiLibraryIsLoggedAndSkipped)
{
    launchScene = "Game";
    launchUI = "UIHome";
    Engine::LogCapture log;
    runtime->scenes().LoadSceneNow("Launcher");

    StepFrames(2);

    // With no opener set, the launcher reports the error and stops there. It does not fall back to
    // the launch scene, so "Launcher" stays active.
    EXPECT_TRUE(log.Contains("[Error] : FrameworkLauncher: cannot open UIHome"));
    EXPECT_EQ(runtime->scenes().GetActiveScene()->name(), "Launcher");
}

TEST_F(RootTest, PauseLetsTheScreenSleepAndResumeKeepsItAwake)
{
    CreateRoot();
    // A start value that differs from the two expected results, so both pausing and resuming must
    // write a new one.
    runtime->app().sleepTimeout = 123;
    runtime->SetPaused(true);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::SystemSetting);
    runtime->SetPaused(false);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), Engine::SleepTimeout::NeverSleep);
}

TEST_F(RootTest, PauseLeavesTheSleepTimeoutAloneWhenNotAlwaysLight)
{
    // The flag is switched off before Awake. The start value then has to survive both the pause
    // and the resume.
    CreateRoot([](FrameworkMain& root) { root.isAlwaysLight = false; });
    runtime->app().sleepTimeout = 123;
    runtime->SetPaused(true);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), 123);
    runtime->SetPaused(false);
    EXPECT_EQ(Engine::Screen::sleepTimeout(), 123);
}

} // namespace
} // namespace CoreTests
