// UIAnimationRes: what plays a screen's open and close animations and calls the screen
// back. UITween_Lerp: the one implementation, through two lerp animations.
#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

namespace Tern::Lerp {
class TernLerpAnimation;
}

namespace TernFramework::Core {

class UIAnimationRoot;

class UIAnimationRes : public Engine::Behaviour {
public:
    Engine::Ref<UIAnimationRoot> root;

    virtual void Open() = 0;
    virtual void Close() = 0;
};

class UITween_Lerp : public UIAnimationRes {
public:
    // Either may be missing: the matching callbacks then never run.
    Engine::Ref<Tern::Lerp::TernLerpAnimation> tweenOpen;
    Engine::Ref<Tern::Lerp::TernLerpAnimation> tweenClose;

    // Fills `root` with the UIAnimationRoot of the same object when unset.
    void Awake() override;
    // Plays tweenOpen once unless it plays by itself; progress 0 calls OnOpenAnimation and
    // progress 1 OnOpenAnimationEnd.
    void Open() override;
    // The same with tweenClose. A running open animation is stopped first, so the two
    // never fight over the same targets and the open end never follows a close.
    void Close() override;
};

} // namespace TernFramework::Core
