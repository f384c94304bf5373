// Clip targets: pose an object at a point of an animation clip given by the progress, either
// by sampling the clip directly or by scrubbing a frozen animation player.
#pragma once

#include "framework/lerp/TernLerpBase.h"

#include <memory>
#include <string>

namespace Engine {
class AnimationClip;
class AnimationPlayer;
} // namespace Engine

namespace Tern::Lerp {

class TernLerpAnimationClip : public TernLerpBase {
public:
    std::shared_ptr<Engine::AnimationClip> clip;

    // Samples clip on this object at clamp(_per, 0, 1) x its length.
    void _Lerp(float _per) override;
};

// The player is frozen (its states get speed 0) when this component first becomes active;
// each progress then plays the clip named `state` (from the ClipLibrary on the player's object)
// on layer 0 at normalized time _per and poses the object there at once.
class TernLerpAnimator : public TernLerpBase {
public:
    Engine::Ref<Engine::AnimationPlayer> animator; // linked: the player of the same object
    std::string state; // clip name
    float currentAnimLen = 0.0f; // not read at run time
    float bakeAnimLen = 0.0f; // not read at run time

    void Awake() override;
    void OnEnable() override;
    void _Lerp(float _per) override;

private:
    void Freeze();
    bool frozen_ = false;
    bool warned_ = false; // a missing clip is reported once
};

} // namespace Tern::Lerp
