/*
 * Plays a screen's open or close animation and reports its start and end to the UIAnimationRoot.
 * Both directions work alike: start the animation unless it plays by itself, then attach events at
 * progress 0 and 1 that call the root.
 */
#include "framework/ui/UIAnimationRes.h"

#include "framework/core/TernDebug.h"
#include "framework/lerp/TernLerpAnimation.h"
#include "framework/ui/UIRoot.h"

namespace TernFramework::Core {

void UITween_Lerp::Awake()
{
    if (!root)
        root = GetComponent<UIAnimationRoot>();
}

void UITween_Lerp::Open()
{
    Tern::Lerp::TernLerpAnimation* tween = tweenOpen.Get();
    if (!tween) {
        TernDebug::Warnning("No Tween Find");
        return;
    }
    if (!tween->autoPlay)
        tween->Play(1);
    // The events hold their own reference, so a root destroyed during the animation is simply
    // skipped.
    Engine::Ref<UIAnimationRoot> target = root;
    tween->AddEventByPercent(0.0f, [target] {
        if (UIAnimationRoot* r = target.Get())
            r->OnOpenAnimation();
    });
    tween->AddEventByPercent(1.0f, [target] {
        if (UIAnimationRoot* r = target.Get())
            r->OnOpenAnimationEnd();
    });
}

void UITween_Lerp::Close()
{
    Tern::Lerp::TernLerpAnimation* tween = tweenClose.Get();
    Tern::Lerp::TernLerpAnimation* opening = tweenOpen.Get();
    // This runs before the check for a close animation, so the opening stops even when there is
    // none. An animation used for both directions is left alone.
    if (opening && opening != tween && opening->status == Tern::Lerp::TernLerpAnimation::kPlaying)
        opening->Stop();
    if (!tween) {
        TernDebug::Warnning("No Tween Find");
        return;
    }
    if (!tween->autoPlay)
        tween->Play(1);
    Engine::Ref<UIAnimationRoot> target = root;
    tween->AddEventByPercent(0.0f, [target] {
        if (UIAnimationRoot* r = target.Get())
            r->OnCloseAnimation();
    });
    tween->AddEventByPercent(1.0f, [target] {
        if (UIAnimationRoot* r = target.Get())
            r->OnCloseAnimationEnd();
    });
}

} // namespace TernFramework::Core
