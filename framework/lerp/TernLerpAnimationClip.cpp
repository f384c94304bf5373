// Clip sampling and player scrubbing by progress.
#include "framework/lerp/TernLerpAnimationClip.h"

#include "framework/lerp/ClipLibrary.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/Log.h"

#include <algorithm>
#include <utility>

namespace Tern::Lerp {

// Poses objects from animation clips by progress. TernLerpAnimationClip samples its clip directly,
// while TernLerpAnimator zeroes its player's state speeds and scrubs a state on layer 0.
void TernLerpAnimationClip::_Lerp(float _per)
{
    if (clip)
        clip->SampleAnimation(*gameObject(), std::clamp(_per, 0.0f, 1.0f) * clip->length);
}

void TernLerpAnimator::Awake()
{
    if (!animator)
        animator = GetComponent<Engine::AnimationPlayer>();
    TernLerpBase::Awake();
}

void TernLerpAnimator::OnEnable()
{
    if (!frozen_)
        Freeze();
}

void TernLerpAnimator::Freeze()
{
    Engine::AnimationPlayer* player = animator.Get();
    if (!player)
        return;
    // Set only once a player was found, so without one the next OnEnable tries again.
    frozen_ = true;
    for (const auto& layer : player->layers())
        for (const auto& s : layer.states)
            s->speed = 0.0f;
}

void TernLerpAnimator::_Lerp(float _per)
{
    Engine::AnimationPlayer* player = animator.Get();
    if (!player)
        return;
    auto clip = ClipLibrary::FindFor(player, state);
    if (!clip) {
        // exchange returns the old flag, so only the first miss logs.
        if (!std::exchange(warned_, true))
            Engine::Log::Warning("TernLerpAnimator on " + name() + ": no clip \"" + state + "\"");
        return;
    }
    auto current = player->CurrentState(0);
    // The clip is started only when layer 0 is not already on it; otherwise the current state is
    // just moved.
    if (!current || current->clip() != clip)
        current = player->PlayImmediate(clip, 0);
    if (!current)
        return;
    // The state may not have existed when Freeze ran, so its speed is zeroed here too.
    if (frozen_)
        current->speed = 0.0f;
    current->SetNormalizedTime(_per);
    // A zero step applies the new pose now without advancing time.
    player->Evaluate(0.0f);
}

} // namespace Tern::Lerp
