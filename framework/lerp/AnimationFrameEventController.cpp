// Clip events that invoke callback lists, addressed by instance id.
#include "framework/lerp/AnimationFrameEventController.h"

#include "framework/lerp/ClipLibrary.h"
#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/Log.h"

#include <any>
#include <charconv>
#include <vector>

namespace Tern {

namespace {
// Integers separated by commas; false when any part is not an integer.
bool SplitIntegers(std::string_view text, std::vector<long long>& out)
{
    // Each pass consumes one part: "12,3" appends 12, then 3. An empty part fails to parse, so
    // "5," returns false with 5 already in `out`; callers should use `out` only on true.
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view part = text.substr(0, comma);
        long long value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check refuses parts with trailing characters, such as "3a", which from_chars
        // alone would accept as 3.
        if (error != std::errc() || end != part.data() + part.size())
            return false;
        out.push_back(value);
        if (comma == std::string_view::npos)
            return true;
        text.remove_prefix(comma + 1);
    }
}
} // namespace

AnimationFrameEventController::AnimationFrameEventController()
{
    // A payload that is not a std::string is ignored without a warning.
    OnMessage("FrameFunEvent", [this](const std::any& value) {
        if (const auto* text = std::any_cast<std::string>(&value))
            FrameFunEvent(*text);
    });
}

std::shared_ptr<Engine::AnimationClip> AnimationFrameEventController::GetAnimationClip(std::string_view name) const
{
    return Lerp::ClipLibrary::FindFor(animator.Get(), name);
}

void AnimationFrameEventController::Awake()
{
    // Must run before the look-ups below, which find no clip without a player.
    if (!animator)
        animator = GetComponent<Engine::AnimationPlayer>();
    for (size_t i = 0; i < events.size(); ++i) {
        auto clip = GetAnimationClip(events[i].name);
        if (!clip)
            continue;
        Engine::AnimationEvent e;
        e.time = isPercent ? clip->length * events[i].progress : events[i].progress;
        e.functionName = "FrameFunEvent";
        // Component 1234 registers its first entry as "1234,0". FrameFunEvent splits this text
        // again, so both sides must keep the same layout.
        e.stringParameter = std::to_string(GetInstanceID()) + "," + std::to_string(i);
        clip->AddEvent(std::move(e));
    }
}

void AnimationFrameEventController::OnDestroy()
{
    for (const auto& entry : events)
        if (auto clip = GetAnimationClip(entry.name))
            clip->ClearEvents();
}

void AnimationFrameEventController::FrameFunEvent(const std::string& _data)
{
    std::vector<long long> parts;
    // At least two numbers are needed; further ones are ignored.
    if (!SplitIntegers(_data, parts) || parts.size() < 2) {
        Engine::Log::Warning("AnimationFrameEventController: bad frame event \"" + _data + "\"");
        return;
    }
    // Returns without a warning, since events of other components arriving here are normal on
    // shared clips.
    if (parts[0] != GetInstanceID())
        return;
    FrameFunEventId(static_cast<int32_t>(parts[1]));
}

void AnimationFrameEventController::FrameFunEventId(int32_t id)
{
    if (id < 0 || static_cast<size_t>(id) >= events.size())
        return;
    // The index is checked before this access, so direct callers may pass one that is out of
    // range.
    if (auto* list = events[static_cast<size_t>(id)].mEvent.get())
        list->Invoke();
}

void AnimationFrameEventController::EventCall()
{
    if (index < 0 || static_cast<size_t>(index) >= events.size())
        return;
    const int32_t current = index;
    // The position moves on before the callbacks run, so a callback that calls EventCall again
    // gets the following entry. With three entries and index 2, entry 2 is invoked and index is
    // already 0.
    index += 1;
    if (static_cast<size_t>(index) >= events.size())
        index = 0;
    FrameFunEventId(current);
}

} // namespace Tern
