// Clip events that show effects.
#include "framework/lerp/AnimationFrameController.h"

#include "framework/lerp/ClipLibrary.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/Log.h"

#include <any>

namespace Tern {

// Timed clip events switch effect objects on and, after an optional delay, off again. Awake writes
// one event per entry into the clips found through the animator, carrying the entry's index; when
// a clip reaches it, the "FrameEvent" message brings that index back to FrameEvent. Entries must
// therefore keep their positions in `events` after Awake.
AnimationFrameController::AnimationFrameController()
{
    OnMessage("FrameEvent", [this](const std::any& value) {
        if (const auto* id = std::any_cast<int>(&value))
            FrameEvent(*id);
    });
}

std::shared_ptr<Engine::AnimationClip> AnimationFrameController::GetAnimationClip(std::string_view name) const
{
    return Lerp::ClipLibrary::FindFor(animator.Get(), name);
}

void AnimationFrameController::Awake()
{
    for (size_t j = 0; j < events.size(); ++j) {
        auto clip = GetAnimationClip(events[j].name);
        if (!clip)
            continue;
        Engine::AnimationEvent e;
        // With isPercent, progress 0.25 on a clip of length 2 gives time 0.5; without it, 0.25 is
        // used as the time itself.
        e.time = isPercent ? clip->length * events[j].progress : events[j].progress;
        e.functionName = "FrameEvent";
        e.intParameter = static_cast<int>(j);
        e.hasInt = true;
        clip->AddEvent(std::move(e));
    }
}

void AnimationFrameController::OnDestroy()
{
    for (const auto& entry : events)
        if (auto clip = GetAnimationClip(entry.name))
            clip->ClearEvents();
}

void AnimationFrameController::FrameEvent(int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= events.size()) {
        Engine::Log::Warning("AnimationFrameController on " + name() + ": no frame event " + std::to_string(id));
        return;
    }
    // Copies: the message may reach code that edits `events`.
    const AnimationFrameEvent entry = events[static_cast<size_t>(id)];
    // The effect is resolved when the event fires, so an entry whose effect is unset or gone does
    // nothing.
    Engine::GameObject* effect = entry.effect.Get();
    if (!effect)
        return;
    // Activation comes before the message, so the effect is already switched on when effectFun is
    // sent.
    effect->SetActive(true);
    if (!entry.effectFun.empty())
        effect->SendMessage(entry.effectFun);
    if (entry.effectLive != 0.0f)
        StartRoutine(DelayHide(entry.effectLive, entry.effect));
}

// Both parameters are taken by value because the routine outlives the FrameEvent call that starts
// it, and with it the local entry.
Engine::Routine AnimationFrameController::DelayHide(float time, Engine::Ref<Engine::GameObject> obj)
{
    co_await Engine::WaitForSecondsRealtime { time };
    // Resolved again after the wait, since the effect may have been destroyed meanwhile.
    if (Engine::GameObject* target = obj.Get())
        target->SetActive(false);
}

} // namespace Tern
