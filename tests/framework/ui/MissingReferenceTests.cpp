// Widgets whose template left a reference unset: one log line naming the object, the
// widget does nothing, nothing crashes. And the pooled floating text over its life.
#include "UIFrameworkFixture.h"

#include "framework/lerp/TernLerpBase.h"
#include "framework/ui/HandTips.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/PoolNode_LabelEffect.h"
#include "framework/ui/UIControls.h"
#include "framework/ui/UIPlacement.h"
#include "framework/ui/UIUtilities.h"
#include "platform/engine/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/Selectable.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace UIFrameworkTests {
namespace {

// Builds widgets with parts left out and checks that they report it once and then do nothing. The
// table test pairs a builder, run inside the build scope, with an optional use a frame later, so a
// message on creation and another on use would both count against the single line allowed. The
// other two tests follow short-lived objects to their end: a bare toast shown through its manager,
// and a floating text stepped by hand from Acitve to its recycle callback.
class MissingReferenceTest : public UIFrameworkTest { };

TEST_F(MissingReferenceTest, EachIsOneLineNamingTheObject)
{
    CreateRoot();
    struct Case {
        const char* name;
        std::function<void(Engine::GameObject&)> build; // inside a build scope
        std::function<void(Engine::GameObject&)> use; // after a frame
    };
    const std::vector<Case> cases {
        { "SwitchWithoutOn",
            [](Engine::GameObject& o) {
                // Only buttonOff is filled; pressing it makes the switch act while its other side
                // is unset.
                auto* sw = o.AddComponent<TernSwitchButton>();
                sw->buttonOff
                    = Engine::CreateUIObject("Off", o.transform())->gameObject()->AddComponent<Engine::Button>();
            },
            [](Engine::GameObject& o) { o.GetComponent<TernSwitchButton>()->buttonOff->Press(); } },
        { "SliderWithoutKnob", [](Engine::GameObject& o) { o.AddComponent<TernUISlider>(); },
            [](Engine::GameObject& o) { o.GetComponent<TernUISlider>()->SetValue(0.5f); } },
        { "FlyWithoutCoins", [](Engine::GameObject& o) { o.AddComponent<MoneyFly>(); },
            [](Engine::GameObject& o) { o.GetComponent<MoneyFly>()->Play(10, [] { FAIL(); }); } },
        { "HeightFixWithoutPadding", [](Engine::GameObject& o) { o.AddComponent<UIHeightFix>(); }, {} },
        { "AdapterWithoutCanvas", [](Engine::GameObject& o) { o.AddComponent<CanvasAdapter>(); }, {} },
        { "PanelWithoutTween", [](Engine::GameObject& o) { o.AddComponent<UI_LerpAnimation>(); },
            [](Engine::GameObject& o) { o.GetComponent<UI_LerpAnimation>()->Show(); } },
        { "StripWithoutParts", [](Engine::GameObject& o) { o.AddComponent<UIProgress_NumberNode>(); },
            [](Engine::GameObject& o) { o.GetComponent<UIProgress_NumberNode>()->SetNumber(5); } },
        { "TabsWithoutTabs", [](Engine::GameObject& o) { o.AddComponent<UITabView>(); }, {} },
    };
    // Objects of earlier cases stay in the scene, so each case has its own capture and looks only
    // for its own object's name.
    for (const Case& c : cases) {
        // The capture starts before the build scope, because some widgets may already report when
        // that scope closes and they are created.
        Engine::LogCapture log;
        Engine::GameObject* object = nullptr;
        {
            Engine::BuildScope scope;
            object = Engine::CreateUIObject(c.name, nullptr)->gameObject();
            c.build(*object);
        }
        Step();
        // Cases without a use step leave an empty std::function, and calling one would throw.
        if (c.use)
            c.use(*object);
        // Extra frames after the use catch a widget that repeats its message every frame; the
        // count would then pass 1.
        StepFrames(2);
        EXPECT_EQ(log.Count(c.name), 1u) << c.name;
    }
}

TEST_F(MissingReferenceTest, ToastTemplateWithoutItsPartsStillEnds)
{
    RegisterTemplate(UITostaManager::ToastPath, [](Engine::GameObject& root) { root.AddComponent<UIToast>(); });
    RegisterTemplate("Plain", [](Engine::GameObject&) {});
    CreateRoot();
    Engine::LogCapture log;
    UITostaManager::instance->ShowToast("hello");
    // The toast comes from a registered template and is loaded, so it needs frames before it can
    // be found under the canvas.
    StepFrames(2);
    auto* toast = UITostaManager::instance->canvas->gameObject()->GetComponentInChildren<UIToast>();
    ASSERT_NE(toast, nullptr);
    // Taken while the toast is alive, so that it can be seen to turn empty once the toast is
    // destroyed.
    Engine::Ref<UIToast> ref(toast);
    EXPECT_TRUE(log.Contains("no text label"));
    EXPECT_TRUE(log.Contains("no canvas group"));
    // Neither a missing label nor a missing canvas group may keep the toast from counting down its
    // life.
    StepSeconds(2.0);
    EXPECT_FALSE(ref) << "it still goes at the end of its life";
}

// Adds nothing to the base: the test only needs a percent that the floating text can write to.
class Progress : public Tern::Lerp::TernLerpBase { };

TEST_F(MissingReferenceTest, FloatingTextRunsItsAnimationOverItsLifeAndCallsBackOnRecycle)
{
    PoolNode_LabelEffect* node = nullptr;
    {
        Engine::BuildScope scope;
        auto* o = Engine::CreateUIObject("Effect", nullptr)->gameObject();
        Engine::CreateUIObject("Text", o->transform())->gameObject()->AddComponent<Engine::Label>();
        // The label is left for the node to find among its children, while the animation is
        // assigned by hand.
        node = o->AddComponent<PoolNode_LabelEffect>();
        node->lerp = o->AddComponent<Progress>();
        node->live = 2.0f;
    }
    EXPECT_TRUE(node->text) << "the label below it is found";
    std::vector<std::string> order;
    // The callback records whether the object is still active when it runs, which fixes the order:
    // callback first, then deactivation.
    node->SetCallback([&] { order.push_back(node->gameObject()->activeSelf() ? "action while active" : "late"); });
    node->Acitve();
    // There is no framework root here, so these calls are the node's only clock. Percent is
    // elapsed time over live: 0.5 / 2 = 0.25, then 1.5 / 2 = 0.75.
    node->Logic(0.5f);
    EXPECT_FLOAT_EQ(node->lerp->percent, 0.25f);
    node->Logic(1.0f);
    EXPECT_FLOAT_EQ(node->lerp->percent, 0.75f);
    node->Logic(0.6f);
    // The last step takes the time to 2.1 of 2 seconds. Percent is not held at 1, and this same
    // step ends the life, runs the callback once and switches the object off.
    EXPECT_FLOAT_EQ(node->lerp->percent, 1.05f);
    EXPECT_EQ(order, std::vector<std::string> { "action while active" });
    EXPECT_FALSE(node->gameObject()->activeSelf());
}

} // namespace
} // namespace UIFrameworkTests
