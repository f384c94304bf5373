// The coin bar and its commands, the coin flight, the hint hand, the level number strip
// and the placement helpers.
#include "UIFrameworkFixture.h"

#include "framework/core/NotifacitionManager.h"
#include "framework/core/NotifyEvent.h"
#include "framework/resources/PoolNode.h"
#include "framework/ui/HandTips.h"
#include "framework/ui/MoneyBar.h"
#include "framework/ui/UIPlacement.h"
#include "platform/engine/Transform.h"
#include "platform/graphics/Camera.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace UIFrameworkTests {
namespace {

// Drives the coin and placement widgets through real frames: a test builds its widgets, steps the
// runtime, and reads back labels, colours, positions and flags. SetUp creates the framework root
// first, then a canvas with a coin bar whose starting amount comes from a static source that reads
// savedMoney, so a test can change that field and ask for a refresh. Widgets are built inside a
// BuildScope, which holds back their creation callbacks until their fields are filled. Statics and
// observers that capture the fixture or a test's locals have to be cleared before those go out of
// scope.
class CoinTest : public UIFrameworkTest {
protected:
    void SetUp() override
    {
        UIFrameworkTest::SetUp();
        CreateRoot();
        MoneyBar::moneySource = [this] { return savedMoney; };
        Engine::BuildScope scope;
        canvas = Engine::CreateUIObject("Canvas", nullptr);
        canvas->gameObject()->AddComponent<Engine::Canvas>();
        canvas->gameObject()->AddComponent<Engine::CanvasScaler>();
        auto* barRt = Engine::CreateUIObject("MoneyBar", canvas);
        barRt->SetAnchoredPosition({ 300, 800 });
        bar = barRt->gameObject()->AddComponent<MoneyBar>();
        bar->money = Engine::CreateUIObject("Text", barRt)->gameObject()->AddComponent<Engine::Label>();
        bar->moneyIco = Engine::CreateUIObject("Icon", barRt)->gameObject()->AddComponent<Engine::Image>();
        bar->OnInit(); // as a template sets the fields before creation
    }
    void TearDown() override
    {
        // The stored lambda holds this fixture's address and the static outlives the test, so it
        // is dropped before the fixture goes.
        MoneyBar::moneySource = nullptr;
        UIFrameworkTest::TearDown();
    }
    [[nodiscard]] float IconScale() const { return bar->moneyIco->transform()->localScale().x; }

    int32_t savedMoney = 250;
    Engine::RectTransform* canvas = nullptr;
    MoneyBar* bar = nullptr;
};

TEST_F(CoinTest, EveryCommandOfTheBar)
{
    // OnInit has already asked moneySource, so the bar starts from savedMoney and not from zero.
    EXPECT_EQ(bar->money->text, "250");
    struct Case {
        std::function<void()> post;
        int shown;
        bool pulses;
    };
    // The cases run in order on one bar, and each starts from the number the last one left: adding
    // 40 gives 40 because the two cases before it end at 0. Set takes a negative amount as it is,
    // and AddWithAni pulses the icon even when it adds nothing.
    const std::vector<Case> cases {
        { [] { MoneyBar::Set(0); }, 0, false },
        { [] { MoneyBar::AddWithAni(0); }, 0, true },
        { [] { MoneyBar::AddWithAni(40); }, 40, true },
        { [this] {
             // Changing the saved amount does not touch the bar by itself; Refresh reads the
             // source again and replaces the 40 on show with 900.
             savedMoney = 900;
             MoneyBar::Refresh();
         },
            900, false },
        { [] { MoneyBar::Set(-5); }, -5, false },
    };
    for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].post();
        EXPECT_EQ(bar->number, cases[i].shown) << i;
        EXPECT_EQ(bar->money->text, std::to_string(cases[i].shown)) << i;
        StepSeconds(0.1);
        // Sampled 0.1 s in, while a pulse is well under way; 1.05 separates a growing icon from
        // one resting at 1.
        EXPECT_EQ(IconScale() > 1.05f, cases[i].pulses) << i;
        // Half a second after the command the icon must be back at exactly 1, which also gives the
        // next case a resting icon to start from.
        StepSeconds(0.4);
        EXPECT_FLOAT_EQ(IconScale(), 1.0f) << i;
    }
}

TEST_F(CoinTest, ABarStopsListeningWhenDestroyed)
{
    Engine::Destroy(bar->gameObject());
    // Destruction takes effect with the frame, so the command has to be posted after this step to
    // test a bar that is really gone.
    Step();
    MoneyBar::Set(3); // reaches no dead bar (the sanitizers would see it)
    SUCCEED();
}

TEST_F(CoinTest, SevenCoinsShareTheRewardAndLeaveInTheirAngles)
{
    MoneyFly* fly = nullptr;
    std::vector<Engine::Image*> coins;
    {
        Engine::BuildScope scope;
        auto* rt = Engine::CreateUIObject("Fly", canvas);
        // The flight is given no list of coins; these Image children are all it has to find them
        // by.
        for (int i = 0; i < 7; ++i)
            coins.push_back(Engine::CreateUIObject("Coin", rt)->gameObject()->AddComponent<Engine::Image>());
        fly = rt->gameObject()->AddComponent<MoneyFly>();
        fly->moneyBar = bar;
    }
    // Starting from zero makes the final number equal to what the coins brought.
    bar->SetNumber(0);
    Step();
    for (auto* coin : coins)
        EXPECT_EQ(coin->color.a, 0.0f);
    int done = 0;
    fly->Play(150, [&] { ++done; });
    const Engine::Vector3 start = fly->transform()->position();
    StepSeconds(0.42); // every coin is out (at most 119 / 300 s) and waiting
    // The step between coins is cut to a whole degree before it is multiplied: 360 / 7 gives 51,
    // so coin 3 leaves at 3 * 51 = 153, where 3 * 360 / 7 would give 154.
    const std::vector<int> angles { 0, 51, 102, 153, 204, 255, 306 };
    for (size_t i = 0; i < coins.size(); ++i) {
        EXPECT_EQ(MoneyFly::LeaveAngle(static_cast<int>(i), 7), angles[i]);
        const Engine::Vector3 d = coins[i]->transform()->position() - start;
        // Each coin waits at its own distance from the start, from 80 up to 119 units; the limits
        // leave a tenth for rounding.
        const float r = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_GE(r, 79.9f) << i;
        EXPECT_LT(r, 119.1f) << i;
        // Angles run counter-clockwise from straight up, so a coin to the left, with negative x,
        // is at 90 degrees. That is why x is negated and passed first.
        float degrees = std::atan2(-d.x, d.y) * 180.0f / 3.14159265f;
        // atan2 answers between -180 and 180, so the coin at 204 degrees reads as -156 and needs a
        // full turn added. The limit is -0.5 and not 0 so that the first coin, a rounding error
        // below zero, is not turned into 360.
        if (degrees < -0.5f)
            degrees += 360.0f;
        EXPECT_NEAR(degrees, static_cast<float>(angles[i]), 0.5f) << i;
        EXPECT_EQ(coins[i]->color.a, 1.0f);
    }
    StepSeconds(3.0);
    EXPECT_EQ(bar->number, 147) << "seven shares of 21; the remainder is not flown";
    EXPECT_EQ(fly->FlyCount, 7);
    EXPECT_EQ(done, 1);
    for (auto* coin : coins)
        EXPECT_EQ(coin->color.a, 0.0f);
}

TEST_F(CoinTest, AFlightWithoutCoinsDoesNothing)
{
    MoneyFly* fly = nullptr;
    {
        Engine::BuildScope scope;
        fly = Engine::CreateUIObject("Fly", canvas)->gameObject()->AddComponent<MoneyFly>();
        fly->moneyBar = bar;
    }
    bool called = false;
    // With no coins there is nothing to carry the reward: the amount is not added to the bar, and
    // the callback does not run either, so a caller must not rely on it to continue.
    fly->Play(100, [&] { called = true; });
    StepSeconds(3.0);
    EXPECT_FALSE(called);
    EXPECT_EQ(bar->number, 250);
}

TEST_F(CoinTest, HintLoopsUntilTheFirstPressThenPostsOnce)
{
    std::vector<std::string> posted;
    // The observer writes to a local vector by reference, so it must be removed before this test
    // returns.
    NotifacitionManager::AddObserver(NotifyType::Msg_GameUiCmd,
        EventListenerDelegate::FromCallable(this, [&](NotifyEvent* e) { posted.push_back(e->Cmd); }));
    HandTips_AnimationCurve* hint = nullptr;
    {
        Engine::BuildScope scope;
        auto* rt = Engine::CreateUIObject("Hint", canvas);
        hint = rt->gameObject()->AddComponent<HandTips_AnimationCurve>();
        hint->hand = Engine::CreateUIObject("Hand", rt);
        // Straight curves from 0 to 1 make the curve value equal to percent, so the hand's
        // position can be worked out directly.
        hint->x = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        hint->y = Engine::AnimationCurve::Linear(0, 0, 1, 1);
        hint->moveLen = { 100, 50 };
    }
    int ended = 0;
    hint->endEvent.AddListener([&] { ++ended; });
    StepSeconds(1.5);
    // A loop lasts 3 s, so 1.5 s is half of it: x is 100 * 0.5 = 50. The y length is applied
    // downwards, so 50 * 0.5 becomes -25.
    EXPECT_NEAR(hint->percent, 0.5f, 0.02f);
    EXPECT_NEAR(hint->hand->localPosition().x, 50.0f, 2.0f);
    EXPECT_NEAR(hint->hand->localPosition().y, -25.0f, 1.0f);
    StepSeconds(1.6);
    EXPECT_LT(hint->percent, 0.1f) << "a new loop after 3 s";
    EXPECT_TRUE(posted.empty());
    PointerDown({ 10, 10 });
    PointerUp({ 10, 10 });
    // The second press finds the hint already hidden and must add neither a command nor an end
    // event.
    PointerDown({ 10, 10 });
    EXPECT_EQ(posted, std::vector<std::string> { "Tip_Hide" });
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(hint->gameObject()->activeSelf());
    // The delegate here is a new empty lambda; what it shares with the added one is the owner,
    // this.
    NotifacitionManager::RemoveObserver(
        NotifyType::Msg_GameUiCmd, EventListenerDelegate::FromCallable(this, [](NotifyEvent*) {}));
}

TEST_F(CoinTest, LevelNumberStrip)
{
    UIProgress_NumberNode* strip = nullptr;
    {
        Engine::BuildScope scope;
        auto* rt = Engine::CreateUIObject("Strip", canvas);
        // The strip gets no references; it works from these two groups, where label j and image j
        // belong together.
        auto* texts = Engine::CreateUIObject("TextArr", rt);
        auto* images = Engine::CreateUIObject("ImageArr", rt);
        for (int i = 0; i < 4; ++i) {
            Engine::CreateUIObject("T", texts)->gameObject()->AddComponent<Engine::Label>();
            Engine::CreateUIObject("I", images)->gameObject()->AddComponent<Engine::Image>();
        }
        strip = rt->gameObject()->AddComponent<UIProgress_NumberNode>();
    }
    struct Case {
        int current;
        std::vector<std::string> labels;
        std::vector<bool> shown;
    };
    // The number counts from zero and the strip shows its block of four. For 5, the block starts
    // at 5 / 4 * 4 + 1 = 5 and 5 % 4 = 1 lights the images 0 and 1, so the last lit label is "6".
    // For 4 the remainder is 0 and only the first is lit; for 11 the block starts at 9 and all
    // four are lit.
    const std::vector<Case> cases {
        { 5, { "5", "6", "7", "8" }, { true, true, false, false } },
        { 4, { "5", "6", "7", "8" }, { true, false, false, false } },
        { 0, { "1", "2", "3", "4" }, { true, false, false, false } },
        { 3, { "1", "2", "3", "4" }, { true, true, true, true } },
        { 11, { "9", "10", "11", "12" }, { true, true, true, true } },
    };
    for (const Case& c : cases) {
        // One strip serves all the cases, so going from 5 to 4 also checks that an image lit
        // before is hidden again.
        strip->SetNumber(c.current);
        for (size_t j = 0; j < 4; ++j) {
            EXPECT_EQ(strip->numbers[j]->text, c.labels[j]) << c.current;
            EXPECT_EQ(strip->nodes[j]->color.a == 1.0f, c.shown[j]) << c.current << " image " << j;
        }
    }
}

TEST_F(CoinTest, PanelStretchesDownToItsPadding)
{
    Engine::RectTransform* panel = nullptr;
    {
        Engine::BuildScope scope;
        panel = Engine::CreateUIObject("Panel", canvas);
        panel->SetSizeDelta({ 500, 200 });
        panel->SetAnchoredPosition({ 0, 300 });
        auto* pad = Engine::CreateUIObject("Pad", canvas);
        pad->SetSizeDelta({ 500, 100 });
        pad->SetAnchoredPosition({ 0, -500 });
        panel->gameObject()->AddComponent<UIHeightFix>()->bottomPadding = pad;
    }
    Step();
    // The height is worked out from the two positions and the pad's height; the panel's old height
    // of 200 plays no part, and its width is kept.
    EXPECT_FLOAT_EQ(panel->sizeDelta().y, 700.0f) << "|(-500) - 300| - 100";
    EXPECT_FLOAT_EQ(panel->sizeDelta().x, 500.0f);
}

TEST_F(CoinTest, FollowsAWorldObjectOnScreen)
{
    Engine::RectTransform* node = nullptr;
    PositionSyncUI* sync = nullptr;
    {
        Engine::BuildScope scope;
        auto* cam = Engine::GameObject::Create("Main Camera");
        // The component is handed no camera, so the tag is what marks this one as the main camera.
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        cam->transform()->SetPosition({ 0, 0, -10 });
        node = Engine::CreateUIObject("Tag", canvas);
        auto* target = Engine::GameObject::Create("Target");
        target->transform()->SetPosition({ 0, 0, 0 });
        sync = target->AddComponent<PositionSyncUI>();
        sync->uiNode = node;
        sync->offset = { 0, 100, 0 };
    }
    Step();
    EXPECT_FLOAT_EQ(sync->scaleFactor, UIManager::instance->scaleFactor);
    // The target lies on the camera's axis, so it projects to the middle of the 1080 by 1920
    // screen. That screen gives a scale factor of 1, so the offset of 100 stays 100 pixels.
    EXPECT_NEAR(node->position().x, 540.0f, 0.5f);
    EXPECT_NEAR(node->position().y, 960.0f + 100.0f, 0.5f);
}

TEST_F(CoinTest, FacingTurnsTargetsTowardsTheViewPlane)
{
    Engine::Transform* target = nullptr;
    {
        Engine::BuildScope scope;
        auto* cam = Engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<Engine::Camera>();
        cam->transform()->SetEulerAngles({ 0, 90, 0 }); // looking along +x
        auto* o = Engine::GameObject::Create("Name");
        o->transform()->SetPosition({ 4, 1, 2 });
        target = o->transform();
        o->AddComponent<FaceToUI>()->targets.emplace_back(target);
    }
    Step();
    // p minus its part along the camera's forward: (0, 1, 2); the target looks that way.
    const Engine::Vector3 f = target->forward();
    // The target looks at the point (0, 1, 2), not along it as a direction: from (4, 1, 2) that is
    // (-4, 0, 0), which normalises to (-1, 0, 0).
    EXPECT_NEAR(f.x, -1.0f, 1e-4f);
    EXPECT_NEAR(f.y, 0.0f, 1e-4f);
    EXPECT_NEAR(f.z, 0.0f, 1e-4f);
    const Engine::Vector3 p = target->position();
    EXPECT_EQ(p, (Engine::Vector3 { 4, 1, 2 }));
}

TEST_F(CoinTest, OnlyTheFirstModelStageStays)
{
    UIObjectRender* first = nullptr;
    {
        Engine::BuildScope scope;
        auto* stage = Engine::GameObject::Create("Stage");
        first = stage->AddComponent<UIObjectRender>();
        first->RenderSpace = Engine::GameObject::Create("Space", stage->transform())->transform();
    }
    // A Ref turns empty when its object is destroyed, so it can be tested after the step; a raw
    // pointer would dangle.
    Engine::Ref<Engine::GameObject> second;
    {
        Engine::BuildScope scope;
        auto* stage = Engine::GameObject::Create("Stage 2");
        stage->AddComponent<UIObjectRender>();
        second = stage;
    }
    Step();
    EXPECT_EQ(UIObjectRender::I.Get(), first);
    EXPECT_FALSE(second);

    // This hook decides which nodes may go on the stage; here only the one named Hero passes.
    UIObjectRender::IsCharacterNode = [](PoolNode& n) { return n.gameObject()->name() == "Hero"; };
    PoolNode* hero = nullptr;
    PoolNode* prop = nullptr;
    {
        Engine::BuildScope scope;
        auto* h = Engine::GameObject::Create("Hero");
        Engine::GameObject::Create("Arm", h->transform());
        h->transform()->SetPosition({ 5, 5, 5 });
        hero = h->AddComponent<PoolNode>();
        prop = Engine::GameObject::Create("Prop")->AddComponent<PoolNode>();
    }
    first->RenderTarget(hero);
    first->RenderTarget(prop);
    // The accepted node is moved under RenderSpace, its offset of (5, 5, 5) is reset to zero, and
    // the stage layer reaches its children too. The refused prop keeps layer 0 and does not push
    // the hero out.
    EXPECT_EQ(hero->transform()->parent(), first->RenderSpace.Get());
    EXPECT_EQ(hero->transform()->localPosition(), (Engine::Vector3 { 0, 0, 0 }));
    EXPECT_EQ(hero->gameObject()->layer(), UIObjectRender::StageLayer);
    EXPECT_EQ(hero->transform()->GetChild(0)->gameObject()->layer(), UIObjectRender::StageLayer);
    EXPECT_EQ(prop->gameObject()->layer(), 0);
    // The hook is static, so it is emptied here and not left set for later tests.
    UIObjectRender::IsCharacterNode = nullptr;
}

} // namespace
} // namespace UIFrameworkTests
