// Clip look-up by name.
#include "framework/lerp/ClipLibrary.h"

#include "platform/animation/AnimationPlayer.h"
#include "platform/engine/GameObject.h"

namespace Tern::Lerp {

// Clips are found by a linear search on exact name, either in this library or, through FindFor, in
// the one beside a given player. Null slots are skipped, and duplicates resolve by list order.
std::shared_ptr<Engine::AnimationClip> ClipLibrary::Find(std::string_view name) const
{
    for (const auto& clip : clips)
        if (clip && clip->name == name)
            return clip;
    return nullptr;
}

std::shared_ptr<Engine::AnimationClip> ClipLibrary::FindFor(
    const Engine::AnimationPlayer* player, std::string_view name)
{
    if (!player)
        return nullptr;
    const auto* library = player->GetComponent<ClipLibrary>();
    return library ? library->Find(name) : nullptr;
}

} // namespace Tern::Lerp
