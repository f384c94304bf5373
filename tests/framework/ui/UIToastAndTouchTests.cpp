// Toasts (life, placement, stacking) and pointer events reaching the right UIBase
// through the event system.
#include "UIFrameworkFixture.h"

#include "framework/ui/UIBase.h"
#include "framework/ui/UIRoot.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace UIFrameworkTests {
namespace {

class ToastTest : public UIFrameworkTest {
protected:
    void SetUp() override
    {
        UIFrameworkTest::SetUp();
        // The width is odd on purpose: 541 / 2 is 270 in whole numbers but 270.5 as a float, so
        // the position check can tell the two apart.
        SetScreen(541, 960);
        RegisterTemplate(UITostaManager::ToastPath, [](Engine::GameObject& root) {
            auto* toast = root.AddComponent<UIToast>();
            toast->group = root.AddComponent<Engine::CanvasGroup>();
            auto* label = Engine::CreateUIObject("Text", root.transform());
            toast->text = label->gameObject()->AddComponent<Engine::Label>();
        });
        CreateRoot();
    }
    // Without a canvas the result is empty, so a caller's size assertion fails before anything is
    // indexed.
    [[nodiscard]] static std::vector<UIToast*> Toasts()
    {
        std::vector<UIToast*> out;
        if (auto* canvas = UITostaManager::instance->canvas.Get())
            out = canvas->gameObject()->GetComponentsInChildren<UIToast>(true);
        return out;
    }
};

// Walks one toast through its life by its own constants, so retuning the times needs no change
// here.
TEST_F(ToastTest, RisesWaitsFadesAndGoes)
{
    UITostaManager::instance->ShowToast("Money Less !");
    StepFrames(2);
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 1u);
    UIToast* toast = toasts[0];
    EXPECT_EQ(toast->text->text, "Money Less !");
    // Centred by whole-number halving, just below the bottom edge.
    EXPECT_FLOAT_EQ(toast->transform()->position().x, 270.0f);
    EXPECT_LT(toast->transform()->position().y, 0.0f);
    // The toast is destroyed before the test ends. The Ref turns false then, whereas the raw
    // pointer would dangle.
    Engine::Ref<UIToast> ref(toast);
    StepSeconds(UIToast::RiseTime);
    EXPECT_NEAR(ref->transform()->position().y, UIToast::EndY, 1.0f);
    EXPECT_FLOAT_EQ(ref->group->alpha, 1.0f);
    // Lands halfway through the fade. The wide alpha bounds absorb the few frames already stepped.
    StepSeconds(UIToast::HoldTime + UIToast::FadeTime / 2);
    ASSERT_TRUE(ref);
    EXPECT_GT(ref->group->alpha, 0.05f);
    EXPECT_LT(ref->group->alpha, 0.95f);
    StepSeconds(UIToast::FadeTime / 2 + 0.1);
    EXPECT_FALSE(ref);
}

// The first toast is 0.5 s older throughout. After the 1.5 s step it is just past 2.0 s and gone
// while the second is just past 1.5 s and alive; 0.6 s later the second has ended too.
TEST_F(ToastTest, ToastsStackEachOnItsOwnClockAndAnEmptyOneStillEnds)
{
    UITostaManager::instance->ShowToast("first");
    StepSeconds(0.5);
    UITostaManager::instance->ShowToast("");
    StepFrames(2);
    auto toasts = Toasts();
    ASSERT_EQ(toasts.size(), 2u);
    Engine::Ref<UIToast> first(toasts[0]), second(toasts[1]);
    EXPECT_GT(first->transform()->position().y, second->transform()->position().y);
    EXPECT_EQ(second->text->text, "");
    StepSeconds(1.5);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    StepSeconds(0.6);
    EXPECT_FALSE(second);
}

TEST_F(ToastTest, ToastCanvasIsSeparateAndAboveTheScreens)
{
    Engine::Canvas* screens = UIManager::instance->canvas.Get();
    Engine::Canvas* toasts = UITostaManager::instance->canvas.Get();
    ASSERT_TRUE(screens && toasts);
    EXPECT_NE(screens, toasts);
    EXPECT_GT(toasts->sortingOrder, screens->sortingOrder);
}

// Records what the event system told it.
class TouchLog : public UIBase {
public:
    std::vector<std::string> seen;
    // isTouched as it stood inside the Press callback, which shows that the flag is set before the
    // handler runs.
    bool touchedAtPress = false;

protected:
    void OnTouchEvent(UITouchType type, Engine::PointerEventData&) override
    {
        // Indexed by the value of UITouchType, so the names must stay in the enum's order.
        static const char* names[] = { "Press", "Up", "Click" };
        seen.emplace_back(names[static_cast<int>(type)]);
        if (type == UITouchType::Press)
            touchedAtPress = isTouched;
    }
};

class TouchScreen : public UIRoot { };

class TouchTest : public UIFrameworkTest {
protected:
    void SetUp() override
    {
        UIFrameworkTest::SetUp();
        SetScreen(540, 960);
        // Two overlapping targets and, over both, a picture that takes no hits.
        RegisterTemplate("UI/TouchScreen", [](Engine::GameObject& root) {
            root.AddComponent<TouchScreen>();
            auto make = [&](const char* name, Engine::Vector2 size, Engine::Vector2 at) {
                auto* rt = Engine::CreateUIObject(name, root.transform());
                rt->SetSizeDelta(size);
                rt->SetAnchoredPosition(at);
                return rt->gameObject();
            };
            Engine::GameObject* below = make("Below", { 600, 600 }, { 0, 0 });
            below->AddComponent<Engine::Image>();
            below->AddComponent<TouchLog>();
            Engine::GameObject* above = make("Above", { 400, 400 }, { 200, 0 });
            above->AddComponent<Engine::Image>();
            above->AddComponent<TouchLog>();
            // Created last, so it lies over both targets. It keeps a TouchLog to prove that no
            // event reaches it.
            Engine::GameObject* glass = make("Glass", { 1000, 1000 }, { 0, 0 });
            glass->AddComponent<Engine::Image>()->raycastTarget = false;
            glass->AddComponent<TouchLog>();
        });
        CreateRoot();
        UIManager::instance->OpenUI("TouchScreen");
        StepFrames(2);
    }
    static TouchLog* LogOf(const char* name) { return Engine::GameObject::Find(name)->GetComponent<TouchLog>(); }
};

// At half scale Below spans x 120 to 420 and Above, centred at 370, spans 270 to 470. So 320 hits
// both and 150 hits Below alone.
TEST_F(TouchTest, PressReleaseAndClickReachTheTopMostTarget)
{
    // Screen centre is (270, 480); the canvas is at half scale. (320, 480) is in both.
    PointerDown({ 320, 480 });
    EXPECT_TRUE(LogOf("Above")->isTouched);
    EXPECT_TRUE(LogOf("Above")->touchedAtPress);
    PointerUp({ 320, 480 });
    EXPECT_FALSE(LogOf("Above")->isTouched);
    EXPECT_EQ(LogOf("Above")->seen, (std::vector<std::string> { "Press", "Up", "Click" }));
    EXPECT_TRUE(LogOf("Below")->seen.empty());
    EXPECT_TRUE(LogOf("Glass")->seen.empty());

    // Only the lower one is under (150, 480); a release elsewhere is no click.
    PointerDown({ 150, 480 });
    // (10, 10) is outside all three objects, yet Below still gets its Up because it took the
    // press.
    PointerUp({ 10, 10 });
    EXPECT_EQ(LogOf("Below")->seen, (std::vector<std::string> { "Press", "Up" }));
}

} // namespace
} // namespace UIFrameworkTests
