// The screen manager: single-instance opens, parameters and callbacks, stepping while
// screens open and close, the open and close animations, the canvas scale, bad templates.
#include "UIFrameworkFixture.h"

#include "framework/lerp/TernLerpAnimation.h"
#include "framework/ui/UIAnimationRes.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

namespace UIFrameworkTests {
namespace {

// Everything the screens and their parts did, in order.
std::vector<std::string> journal;

// Follows screens through the manager by means of a shared journal: screens and their parts write
// a line for each callback, and the tests compare those lines with the manager's uiList and
// NameList. A request names a template under "UI/"; its copy arrives in a later frame, gets its
// data through OnOpen and is then stepped until it is closed. The name is registered from the
// request on, which is how a second single-instance request is recognised. The journal is global,
// so SetUp empties it, and tests empty it again before looking at one pass.
class TestScreen : public UIRoot {
public:
    std::function<void(TestScreen&)> onStep;
    std::string opened;
    void OnOpen(const std::any& data) override
    {
        const auto* text = std::any_cast<std::string>(&data);
        opened = text ? *text : "<none>";
        journal.push_back(gameObject()->name() + " open " + opened);
    }
    void OnLogic() override
    {
        // The base call steps the collected parts, so it has to come first for the parts to appear
        // in the journal before their screen.
        UIRoot::OnLogic();
        journal.push_back(gameObject()->name() + " step");
        // Runs after the entry is written, so a screen that closes itself in the hook still shows
        // its step.
        if (onStep)
            onStep(*this);
    }
};

// Same behaviour under a second class name, which is what the single-instance check tells screens
// apart by.
class OtherScreen : public TestScreen { };

class Part : public UIBase {
public:
    void OnInit() override { journal.push_back(gameObject()->name() + " init"); }
    void OnLogic() override { journal.push_back(gameObject()->name() + " part step"); }
};

class AnimScreen : public UIAnimationRoot {
public:
    void OnOpenAnimation() override { journal.push_back("open anim"); }
    void OnOpenAnimationEnd() override { journal.push_back("open end"); }
    void OnCloseAnimation() override { journal.push_back("close anim"); }
    void OnCloseAnimationEnd() override
    {
        journal.push_back("close end");
        // Passed on to the base so that the close can finish; the three overrides above only
        // record.
        UIAnimationRoot::OnCloseAnimationEnd();
    }
};

Tern::Lerp::TernLerpAnimation* MakeLerp(Engine::GameObject& parent, const char* name, float seconds)
{
    auto* object = Engine::GameObject::Create(name, parent.transform());
    auto* lerp = object->AddComponent<Tern::Lerp::TernLerpAnimation>();
    // The animation must wait until the screen asks for it, not start when the copy is created.
    lerp->autoPlay = false;
    lerp->time = seconds;
    return lerp;
}

class UIManagerTest : public UIFrameworkTest {
protected:
    void SetUp() override
    {
        UIFrameworkTest::SetUp();
        journal.clear();
        RegisterTemplate("UI/TestScreen", [](Engine::GameObject& root) {
            root.AddComponent<TestScreen>();
            auto* part = Engine::GameObject::Create("Part", root.transform());
            part->AddComponent<Part>();
            auto* hidden = Engine::GameObject::Create("Hidden", root.transform());
            hidden->AddComponent<Part>();
            // An inactive child, to show that parts are collected and stepped whether or not they
            // are active.
            hidden->SetActive(false);
        });
        RegisterTemplate("UI/OtherScreen", [](Engine::GameObject& root) { root.AddComponent<OtherScreen>(); });
        // The template's name differs from its class, so the name requested and the name released
        // on closing are not the same.
        RegisterTemplate("UI/Alias", [](Engine::GameObject& root) { root.AddComponent<TestScreen>(); });
        RegisterTemplate("UI/AnimScreen", [](Engine::GameObject& root) {
            auto* screen = root.AddComponent<AnimScreen>();
            auto* res = root.AddComponent<UITween_Lerp>();
            res->tweenOpen = MakeLerp(root, "Open", 0.5f);
            res->tweenClose = MakeLerp(root, "Close", 0.5f);
            // The driver has to be assigned in the template; "UI/AnimScreenNoRes" below leaves it
            // out on purpose.
            screen->uIAnimationRes = res;
        });
        RegisterTemplate("UI/NoRoot", [](Engine::GameObject& root) { root.AddComponent<Part>(); });
        RegisterTemplate("UI/AnimScreenNoRes", [](Engine::GameObject& root) { root.AddComponent<AnimScreen>(); });
        CreateRoot();
    }

    [[nodiscard]] static std::vector<UIRoot*> Open()
    {
        std::vector<UIRoot*> out;
        // Entries can be empty references, so they are skipped; the rest keep the order in which
        // the screens arrived.
        for (auto& r : Manager().uiList)
            if (r)
                out.push_back(r.Get());
        return out;
    }
    [[nodiscard]] static size_t Count(const std::string& entry)
    {
        return static_cast<size_t>(std::count(journal.begin(), journal.end(), entry));
    }
};

TEST_F(UIManagerTest, OpensOnTheCanvasWithDataCallbackAndPartsCollected)
{
    UIRoot* delivered = nullptr;
    // The typed form takes the template name from the class, so this loads "UI/TestScreen".
    Manager().OpenUI<TestScreen>(std::string("hello"), true, [&](UIRoot* r) { delivered = r; });
    EXPECT_TRUE(Open().empty()) << "the screen arrives in a later frame";
    StepFrames(2);
    ASSERT_EQ(Open().size(), 1u);
    auto* screen = dynamic_cast<TestScreen*>(Open()[0]);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(delivered, screen);
    EXPECT_EQ(screen->opened, "hello");
    EXPECT_EQ(screen->transform()->parent(), Manager().canvas->transform());
    // Both parts, the inactive one included, are stepped through the screen.
    EXPECT_EQ(screen->uiComments.size(), 2u);
    journal.clear();
    Step();
    // One step of the screen reaches its parts first, in the order they stand in the template, and
    // then the screen itself.
    EXPECT_EQ(journal, (std::vector<std::string> { "Part part step", "Hidden part step", "TestScreen step" }));
}

TEST_F(UIManagerTest, SingleInstanceRequests)
{
    struct Case {
        const char* what;
        std::vector<std::string> opens; // names requested in one frame
        bool isSingle;
        size_t screens;
        int callbacks;
    };
    // A dropped request also loses its callback: two single opens of one name give one screen and
    // one call. Without the single flag both are served, and different names do not block each
    // other.
    const std::vector<Case> cases {
        { "two single opens in one frame", { "TestScreen", "TestScreen" }, true, 1, 1 },
        { "two plain opens in one frame", { "TestScreen", "TestScreen" }, false, 2, 2 },
        { "two different single screens", { "TestScreen", "OtherScreen" }, true, 2, 2 },
    };
    for (const Case& c : cases) {
        // Names left from the last case would make the manager drop this case's requests; the
        // frame after it lets the old screens go.
        Manager().Clear();
        StepFrames(1);
        int callbacks = 0;
        for (const auto& name : c.opens)
            Manager().OpenUI(name, {}, c.isSingle, [&](UIRoot*) { ++callbacks; });
        StepFrames(3);
        EXPECT_EQ(Open().size(), c.screens) << c.what;
        EXPECT_EQ(callbacks, c.callbacks) << c.what;
    }
}

TEST_F(UIManagerTest, ASecondOpenWhileTheFirstIsStillLoadingIsDropped)
{
    int callbacks = 0;
    Manager().OpenUI<TestScreen>({}, true, [&](UIRoot*) { ++callbacks; });
    Step(); // the load is on its way
    // The two callbacks add different amounts, so the total shows which one ran: 1 is the first
    // alone, 101 would be both.
    Manager().OpenUI<TestScreen>({}, true, [&](UIRoot*) { callbacks += 100; });
    StepFrames(3);
    EXPECT_EQ(Open().size(), 1u);
    EXPECT_EQ(callbacks, 1);
}

TEST_F(UIManagerTest, ClosingReleasesTheClassNameOnly)
{
    Manager().OpenUI<TestScreen>();
    StepFrames(2);
    ASSERT_EQ(Open().size(), 1u);
    Open()[0]->Close();
    // Checked before any frame runs: the name is free as soon as Close returns, not when the
    // object is destroyed.
    EXPECT_TRUE(Manager().NameList.empty());
    Manager().OpenUI<TestScreen>();
    StepFrames(2);
    EXPECT_EQ(Open().size(), 1u) << "the name was free again at once";

    // A template named differently from its class keeps its name registered.
    Manager().OpenUI("Alias");
    StepFrames(2);
    ASSERT_EQ(Open().size(), 2u);
    // The list holds "TestScreen" and "Alias" at this point. Closing the second screen removes its
    // class name, which is the entry of the first screen.
    Manager().CloseUI(Open()[1]);
    // The alias copy released "TestScreen" (its class), not "Alias".
    EXPECT_EQ(Manager().NameList, (std::vector<std::string> { "Alias" }));
    // Dropped, because "Alias" is still registered; the one screen left is the first TestScreen.
    Manager().OpenUI("Alias");
    StepFrames(2);
    EXPECT_EQ(Open().size(), 1u);
}

TEST_F(UIManagerTest, ClosingTwiceDestroysOnce)
{
    Manager().OpenUI<TestScreen>();
    StepFrames(2);
    // The Ref shows the difference between marked and gone: after both calls the object can still
    // be read, and it turns empty only with the next frame.
    Engine::Ref<UIRoot> screen(Open()[0]);
    Manager().CloseUI(screen.Get());
    Manager().CloseUI(screen.Get());
    EXPECT_TRUE(screen->isDestory);
    Step();
    EXPECT_FALSE(screen);
}

TEST_F(UIManagerTest, AnimatedScreenRunsItsCallbacksAndIsDestroyedAfterTheCloseAnimation)
{
    Manager().OpenUI<AnimScreen>();
    // Long enough for the load and the half-second open animation, so both open callbacks are in
    // the journal.
    StepSeconds(1.0);
    EXPECT_EQ(journal, (std::vector<std::string> { "open anim", "open end" }));
    Engine::Ref<UIRoot> first(Open().at(0));
    first->Close();
    EXPECT_TRUE(Open().empty()) << "out of the list while the close animation plays";
    // The same screen may be asked for again at once; both copies live for a while.
    Manager().OpenUI<AnimScreen>();
    // A few frames are enough to load the new copy but far less than the half second the old one
    // needs to close.
    StepFrames(3);
    ASSERT_EQ(Open().size(), 1u);
    EXPECT_TRUE(first) << "the old copy still plays its close animation";
    EXPECT_NE(Open()[0], first.Get());
    StepSeconds(1.0);
    EXPECT_FALSE(first);
    // The new copy opens in the same time, so a single entry shows that only the old one was
    // closed.
    EXPECT_EQ(Count("close end"), 1u);
}

TEST_F(UIManagerTest, ClosingDuringTheOpenAnimation)
{
    Manager().OpenUI<AnimScreen>();
    StepFrames(4); // loaded and a few frames into the half-second open animation
    ASSERT_EQ(Open().size(), 1u);
    Engine::Ref<UIRoot> screen(Open()[0]);
    EXPECT_EQ(Count("open anim"), 1u);
    EXPECT_EQ(Count("open end"), 0u);
    Manager().OpenUI<AnimScreen>(); // dropped: the first is open and still animating
    StepFrames(2);
    EXPECT_EQ(Open().size(), 1u);
    screen->Close();
    // The name is released when the close begins, not when its animation ends.
    EXPECT_TRUE(Manager().NameList.empty());
    // More than both animations need together, so an "open end" still to come would have been
    // recorded by now.
    StepSeconds(1.5);
    EXPECT_FALSE(screen);
    EXPECT_EQ(Count("open end"), 0u) << "a closing screen is not told that it has opened";
    EXPECT_EQ(Count("close anim"), 1u);
    EXPECT_EQ(Count("close end"), 1u);
}

TEST_F(UIManagerTest, StepsScreensOpenedAndClosedDuringTheWalk)
{
    // The single flag is off, so three copies of one template can be open together.
    Manager().OpenUI("OtherScreen", {}, false);
    Manager().OpenUI("OtherScreen", {}, false);
    Manager().OpenUI("OtherScreen", {}, false);
    StepFrames(2);
    auto screens = Open();
    ASSERT_EQ(screens.size(), 3u);
    // The copies share a template name, so they are renamed to tell their journal entries apart.
    for (size_t i = 0; i < screens.size(); ++i)
        screens[i]->gameObject()->SetName("S" + std::to_string(i));

    // S1 closes itself: S2 moves into its place and misses this pass.
    dynamic_cast<TestScreen*>(screens[1])->onStep = [](TestScreen& s) {
        s.onStep = nullptr;
        s.Close();
    };
    journal.clear();
    // Called directly and not through a frame, so exactly one walk over the list is seen, with no
    // loading or destruction in between.
    Manager().Logic();
    EXPECT_EQ(journal, (std::vector<std::string> { "S0 step", "S1 step" }));

    // A screen that arrives during S0's step is stepped in the same pass.
    auto prefab = runtime->resources().Load<Engine::Prefab>("UI/OtherScreen");
    dynamic_cast<TestScreen*>(screens[0])->onStep = [&](TestScreen& s) {
        s.onStep = nullptr;
        Engine::GameObject* copy = Engine::Instantiate(prefab);
        copy->SetName("New");
        // Delivers the copy as a finished load would. No request goes with it, so the screen opens
        // with empty data.
        Manager().OnLoad("UI/OtherScreen", NotifyObject(copy), std::any {});
    };
    journal.clear();
    Manager().Logic();
    // The list is S0, S2 when the pass begins. The new screen opens inside S0's step and joins the
    // end of the list, so it is stepped after S2; the walk must therefore not fix its length at
    // the start.
    EXPECT_EQ(journal, (std::vector<std::string> { "S0 step", "New open <none>", "S2 step", "New step" }));
}

TEST_F(UIManagerTest, ClearDestroysEverythingWithoutClosing)
{
    Manager().OpenUI<TestScreen>();
    Manager().OpenUI<AnimScreen>();
    StepFrames(3);
    auto screens = Open();
    ASSERT_EQ(screens.size(), 2u);
    Engine::Ref<UIRoot> a(screens[0]), b(screens[1]);
    Manager().Clear();
    Step();
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_TRUE(Manager().NameList.empty());
    // Clear destroys screens without going through Close, so even the animated one gets no close
    // callbacks.
    EXPECT_EQ(Count("close anim"), 0u);
}

TEST_F(UIManagerTest, BadTemplatesAreLoggedOnceAndOpenNothing)
{
    struct Case {
        const char* name;
        const char* logged;
    };
    // A missing template is named by the resource loader's line; the manager adds none of its own.
    for (const Case& c : { Case { "Missing", "Res Load Error: UI/Missing" }, Case { "NoRoot", "UI/NoRoot" } }) {
        Engine::LogCapture log;
        int callbacks = 0;
        Manager().OpenUI(c.name, {}, true, [&](UIRoot*) { ++callbacks; });
        StepFrames(3);
        // The opener hears nothing of a failed load: no screen and no callback, only the log line,
        // which must not repeat over three frames.
        EXPECT_TRUE(Open().empty()) << c.name;
        EXPECT_EQ(callbacks, 0) << c.name;
        EXPECT_EQ(log.Count(c.logged), 1u) << c.name;
        EXPECT_EQ(Engine::GameObject::Find("NoRoot(Clone)"), nullptr) << "the copy without a UIRoot is gone";
    }
}

TEST_F(UIManagerTest, AnAnimatedScreenWithoutItsDriverStillClosesAway)
{
    // One capture covers both opens, so the complete screen is checked for silence before the
    // incomplete one adds its line.
    Engine::LogCapture log;
    Manager().OpenUI<AnimScreen>();
    StepFrames(2);
    // A well-formed screen is not logged.
    EXPECT_EQ(log.Count("uIAnimationRes"), 0u);
    Manager().OpenUI("AnimScreenNoRes");
    StepFrames(2);
    ASSERT_EQ(Open().size(), 2u);
    EXPECT_EQ(log.Count("no uIAnimationRes"), 1u);
    Engine::Ref<UIRoot> screen(Open()[1]);
    screen->Close();
    // With no driver there is no animation to wait for, so the screen is gone after a single
    // frame.
    Step();
    EXPECT_FALSE(screen);
}

// templateMatch is the weight authored on the canvas, scaleFactor what the manager must work out
// from it, and match the weight it must leave on the canvas afterwards.
struct ScaleCase {
    const char* what;
    int width, height;
    float templateMatch;
    float scaleFactor;
    float match;
};

TEST_F(UIManagerTest, ScaleFactorUsesTheTemplateWeightAndTheCanvasTheNewOne)
{
    // The reference is 1080 by 1920. The factor blends the width and height ratios by the authored
    // weight: 0 takes the width alone, 1 the height alone, and 0.5 the square root of their
    // product, about 1.23 for the tablet. The new weight depends on shape only: 1536 / 2048 = 0.75
    // is wider than 1080 / 1920 = 0.5625 and gets 1, while the reference shape and taller ones get
    // 0.
    const std::vector<ScaleCase> cases {
        { "tall phone", 1080, 2340, 0.0f, 1.0f, 0.0f },
        { "tall phone, template matching height", 1080, 2340, 1.0f, 2340.0f / 1920.0f, 0.0f },
        { "tablet", 1536, 2048, 0.0f, 1536.0f / 1080.0f, 1.0f },
        { "tablet, half weight", 1536, 2048, 0.5f, std::sqrt(1536.0f / 1080.0f * 2048.0f / 1920.0f), 1.0f },
        { "reference shape", 540, 960, 0.0f, 0.5f, 0.0f },
        { "weight clamped", 540, 960, 3.0f, 0.5f, 0.0f },
    };
    for (const ScaleCase& c : cases) {
        // Each case needs a new runtime within one test, so the statics and the runtime are
        // replaced here. Only the engine part of the set-up runs again, so the screen size has to
        // be set by hand.
        ResetFrameworkStatics();
        EngineTest::TearDown();
        EngineTest::SetUp();
        // Set before the manager is created, because the factor is checked below without a frame
        // in between.
        SetScreen(c.width, c.height);
        // A hand-placed manager with an authored canvas keeps it and its weight.
        {
            Engine::BuildScope scope;
            auto* object = Engine::GameObject::Create("Framework");
            auto* managerObject = Engine::GameObject::Create("UIManager", object->transform());
            managerObject->AddComponent<UIManager>();
            auto* canvas = Engine::CreateUIObject("Canvas", managerObject->transform());
            canvas->gameObject()->AddComponent<Engine::Canvas>();
            canvas->gameObject()->AddComponent<Engine::CanvasScaler>()->matchWidthOrHeight = c.templateMatch;
            // Added last, when the manager and its canvas are already in place below the object.
            object->AddComponent<FrameworkMain>();
        }
        UIManager& m = Manager();
        EXPECT_NEAR(m.scaleFactor, c.scaleFactor, 1e-4f) << c.what;
        ASSERT_TRUE(m.canvas) << c.what;
        // The factor above comes from the old weight and the canvas now carries the new one: the
        // first tablet case has a factor of 1536 / 1080, about 1.42, from weight 0, yet ends with
        // weight 1.
        EXPECT_EQ(m.canvas->GetComponent<Engine::CanvasScaler>()->matchWidthOrHeight, c.match) << c.what;
        EXPECT_EQ(m.canvas->gameObject()->name(), "Canvas");
    }
}

} // namespace
} // namespace UIFrameworkTests
