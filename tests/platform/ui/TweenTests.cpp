// UI tween shortcuts: fades of graphics and canvas groups run in unscaled time when
// asked, fills and anchored moves land on their ends, destroyed targets stop silently.
#include "UITestFixture.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/UITweens.h"

using namespace Engine;

namespace {
using UITweenTest = Engine::UITest::UIFixture;
}

// Starts tweens on canvas groups, images and rects, moves the fixture's clock on with StepSeconds
// and compares the properties with their targets. Both tests step past the duration, so what they
// find at the end is the final value.
TEST_F(UITweenTest, FadesFillsAndMovesLandOnTheirEnds)
{
    RectTransform* canvas = MakeCanvas();
    RectTransform* panel = CreateUIObject("Panel", canvas);
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    auto* image = panel->gameObject()->AddComponent<Image>();
    Tweens::TweenFade(group, 0.0f, 0.5f)->SetUpdate(true);
    Tweens::TweenFade(image, 0.25f, 0.5f);
    Tweens::TweenFillAmount(image, 0.3f, 0.5f);
    Tweens::TweenAnchorPos(panel, { 100, -40 }, 0.5f);
    StepSeconds(0.25);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    // Now 0.55 seconds in, past the 0.5 of each tween: the values must sit on their ends and not
    // overshoot.
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    EXPECT_FLOAT_EQ(image->color.a, 0.25f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.3f);
    EXPECT_EQ(panel->anchoredPosition(), Vector2(100, -40));
}

TEST_F(UITweenTest, UnscaledFadeRunsAtTimeScaleZeroAndDestroyedTargetsStop)
{
    RectTransform* canvas = MakeCanvas();
    auto* paused = CreateUIObject("Paused", canvas)->gameObject()->AddComponent<CanvasGroup>();
    auto* game = CreateUIObject("Game", canvas)->gameObject()->AddComponent<CanvasGroup>();
    auto* gone = CreateUIObject("Gone", canvas)->gameObject()->AddComponent<Image>();
    int completes = 0;
    Tweens::TweenFade(paused, 0.0f, 0.2f)->SetUpdate(true);
    Tweens::TweenFade(game, 0.0f, 0.2f);
    Tweens::TweenColor(gone, Color::red, 0.2f)->OnComplete([&] { ++completes; });
    // Destroyed before the tween's first step, so its completion callback must not run.
    Destroy(gone->gameObject());
    // Only the group with SetUpdate(true) goes on from here; the other one keeps its alpha of 1.
    Time::SetTimeScale(0);
    StepSeconds(0.3);
    EXPECT_FLOAT_EQ(paused->alpha, 0.0f);
    EXPECT_FLOAT_EQ(game->alpha, 1.0f);
    EXPECT_EQ(completes, 0);
}
